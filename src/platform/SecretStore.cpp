/*
 * Keeps secrets through QtKeychain under one fixed service name: each read or write builds a job,
 * runs it to its end in a local event loop and turns the job's error code into an Answer. A read
 * that finds no entry counts as answered with nothing found; any other error carries the job's
 * message.
 */
#include "SecretStore.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace orv {

namespace {
const QString kService = QStringLiteral("Orvandel");

// Runs a key-store job to its end; the jobs answer through the event loop.
void runJob(QKeychain::Job& job) {
    // The job lives on the caller's stack, so it must not delete itself on finishing; the fallback
    // to storage in clear is switched off.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}
}  // namespace

SecretStore::Answer KeychainSecretStore::read(const QString& key) {
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(key);
    runJob(job);
    Answer a;
    // Only EntryNotFound among the errors still counts as an answer.
    if (job.error() == QKeychain::NoError) {
        a.ok = a.found = true;
        a.value = job.textData();
    } else if (job.error() == QKeychain::EntryNotFound) {
        a.ok = true;
    } else {
        a.error = job.errorString();
    }
    return a;
}

SecretStore::Answer KeychainSecretStore::write(const QString& key, const QString& value) {
    QKeychain::WritePasswordJob job(kService);
    job.setKey(key);
    job.setTextData(value);
    runJob(job);
    Answer a;
    a.ok = job.error() == QKeychain::NoError;
    if (!a.ok) a.error = job.errorString();
    return a;
}

}  // namespace orv
