#pragma once
// A run of the program on a temporary data folder, for tests: scripted
// dialogs, a registry file of its own, PDF printers, fixed names and clock.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/RunContext.h"
#include "support/FixedSystem.h"
#include "support/ScriptedDialogs.h"

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace orv::test {

class TestRun {
public:
    enum class Data { None, Empty, Demo };
    explicit TestRun(Data data = Data::Demo);
    ~TestRun();

    RunContext& ctx() { return *run_; }
    ScriptedDialogs& dialogs() { return *dialogs_; }
    FixedSystemInfo& system() { return *system_; }
    FixedClock& clock() { return *clock_; }
    PdfPrinterCatalog& printers() { return *printers_; }
    Database& db() { return run_->cnData; }
    QString dir() const { return dir_.path(); }
    QString path(const QString& name) const { return dir_.path() + '/' + name; }

    // Passwords of the demo accounts "admin" and "clerk".
    static inline const QString kAdminPassword = QStringLiteral("Admin#2026");
    static inline const QString kClerkPassword = QStringLiteral("clerk pass");

private:
    QTemporaryDir dir_;
    std::unique_ptr<RunContext> run_;
    std::unique_ptr<RunContext::Scope> scope_;
    ScriptedDialogs* dialogs_ = nullptr;
    FixedSystemInfo* system_ = nullptr;
    FixedClock* clock_ = nullptr;
    PdfPrinterCatalog* printers_ = nullptr;
};

// Makes a data folder with the Demo county and the accounts' known passwords.
void MakeDemoTemplate(const QString& folder);

// Runs a short piece of SQL and gives its first column as text.
QString sqlText(Database& db, const QString& sql, const Params& params = {});

}  // namespace orv::test
