#pragma once
// What reports and printouts take from the run: the report engine's services
// (database, the program's formats) and the run's printer output, bound to
// the run's printers and dialogs.
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"

namespace orv {

report::Services ReportServices();
report::ReportOutput& ReportOut();

}  // namespace orv
