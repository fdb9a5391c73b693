#pragma once
// A test run on the demo county for the export runs: every demo document
// already sent, an export folder of its own, page images written as real
// Group 4 TIFF files, and the runs' prompts answered from a script.
#include <QDir>
#include <QFile>
#include <QImage>
#include <deque>
#include <gtest/gtest.h>

#include "core/RunContext.h"
#include "exchange/ExchangePrompts.h"
#include "platform/imaging/ImageFiles.h"
#include "support/ReportKit.h"
#include "support/TestRun.h"

namespace orv::test {

// Answers a run's questions in the order queued and records every message.
struct PromptScript {
    struct Shown {
        QString text;
        MsgButtons buttons;
        MsgIcon icon;
    };
    std::deque<MsgResult> answers;
    std::deque<std::optional<QString>> inputs;
    QList<Shown> shown;
    QStringList inputPrompts;
    QStringList documents;   // the numbers the run showed, in order
    QList<bool> busy;
    std::function<void(const QString& number)> onDocument;
    std::function<void(const QString& text)> onStatus;
    QStringList statuses;
    QList<int> counts;

    ExchangePrompts prompts() {
        ExchangePrompts p;
        p.message = [this](const QString& text, MsgButtons b, MsgIcon icon) {
            shown << Shown{text, b, icon};
            if (b == MsgButtons::OK) return MsgResult::OK;
            if (answers.empty()) {
                ADD_FAILURE() << "unexpected question: " << text.toStdString();
                return MsgResult::No;
            }
            const MsgResult r = answers.front();
            answers.pop_front();
            return r;
        };
        p.input = [this](const QString& prompt, const QString& title) -> std::optional<QString> {
            inputPrompts << title + QStringLiteral(": ") + prompt;
            if (inputs.empty()) {
                ADD_FAILURE() << "unexpected input box: " << prompt.toStdString();
                return std::nullopt;
            }
            auto v = inputs.front();
            inputs.pop_front();
            return v;
        };
        p.document = [this](const QString& n) {
            documents << n;
            if (onDocument) onDocument(n);
        };
        p.status = [this](const QString& text) {
            statuses << text;
            if (onStatus) onStatus(text);
        };
        p.count = [this](int n) { counts << n; };
        p.busy = [this](bool on) { busy << on; };
        return p;
    }
    QStringList texts() const {
        QStringList out;
        for (const Shown& s : shown) out << s.text;
        return out;
    }
};

class ExchangeFixture : public ::testing::Test {
protected:
    TestRun t;
    QString exportDir;

    ExchangeFixture() {
        t.ctx().sCountyName = QStringLiteral("Marlow County");
        exportDir = t.path(QStringLiteral("export"));
        // The demo county has been sent already.
        t.db().exec(QStringLiteral("UPDATE document SET CngSent = 'S'"));
    }

    Database& db() { return t.db(); }
    QString imageRoot() const { return run().sImagePath; }

    // A one-bit page written as a Group 4 TIFF under the image root.
    QString writePage(const QString& stored, int seed = 0) {
        const QString path = imageRoot() + QLatin1Char('/') + QString(stored).replace(QLatin1Char('\\'), QLatin1Char('/'));
        QDir().mkpath(QFileInfo(path).path());
        QImage page(160, 80, QImage::Format_Mono);
        page.fill(1);
        for (int y = 10 + seed % 20; y < 40 + seed % 20; ++y)
            for (int x = 20; x < 140; ++x) page.setPixel(x, y, 0);
        EXPECT_EQ(imaging::SaveG4(path, {page}), 0) << path.toStdString();
        return path;
    }
    // A file of exactly `bytes` bytes (the copies do not read what is in it).
    QString writeBlob(const QString& path, qint64 bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(bytes, 'x'));
        return path;
    }
    static QByteArray readAll(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QString state(const QString& number) {
        return sqlText(db(), QStringLiteral("SELECT coalesce(CngSent, '<null>') FROM document WHERE RNumber = ?"),
                       {number});
    }
};

}  // namespace orv::test
