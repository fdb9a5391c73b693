/*
 * Calls the feature folders' registration routines one after another, so that every window hook of
 * the run in force is connected once main calls RegisterProgramWindows before the start.
 */
#include "app/ProgramWindows.h"

#include "accounts/AccountsWindows.h"
#include "admin/AdminWindows.h"
#include "entry/EntryWindows.h"
#include "imaging/ImagingWindows.h"
#include "labelprint/LabelFrame.h"
#include "locate/FrmFind2.h"
#include "reports/DocumentReport.h"
#include "reports/FormCert.h"

namespace orv {

void RegisterProgramWindows() {
    RegisterEntryWindows();
    RegisterLocateWindows();
    RegisterImagingWindows();
    RegisterReports();
    RegisterAccounts();
    RegisterLabelPrinter();
    RegisterCertificates();
    RegisterAdminWindows();
}

}  // namespace orv
