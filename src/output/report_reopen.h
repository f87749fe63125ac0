// A project back from one of its reports: the record that, calculated,
// writes that report again, and the key a report file's name gives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/project_record.h"
#include "output/report_reader.h"

// The key (Clave) a report file's name gives, or why it gives none: the
// name before ".elv" as code page 437, at most as long as the key field,
// and a name the report is saved under again (so a name the key field could
// not type, such as "PRUEBA1" with its digit, is a key all the same).
struct ReportFileKey {
    Bytes key;
    std::string_view refusal;  // empty when the name gives a key; Spanish, UTF-8
    bool ok() const { return refusal.empty(); }
};
ReportFileKey keyOfReportFile(const std::string& fileName);

// One past the highest calculation number of the readable reports (1 when
// there is none): the number the next report saved to that file takes.
float nextCalculationNumber(const std::vector<ReportEntry>& reports);

struct ReopenedRecord {
    ProjectRecord record;
    // No choice of the values a report does not show gives its figures.
    bool figuresDiffer = false;
};

// The record of the readable report `entry` of the file `fileBytes`, on top
// of `base` (which gives the date of today, the credits toggle and the key):
// every input the report shows, the place of its speed, the derived texts
// of its choices, and the calculation run. The values a report does not show
// are chosen so that the report written from the record (with the report's
// own calculation number) is the report byte for byte:
//   - no imposed lift count and a basement time of 15 s per basement stop
//     (0 when the report says the basements were not taken into account);
//   - else the report's lift count imposed;
//   - else the basement time, a multiple of 15 s, that gives the report's
//     cycle (a time set for an earlier number of stops), first without and
//     then with the imposed count.
// When none gives the report, the first of them that calculates is taken and
// figuresDiffer is set. The other values the report does not show (the
// estimators' inputs, the basement estimators') are base's. calcNumber is
// base's too; the caller sets it. Throws ActionFault when the inputs give no
// calculation at all.
ReopenedRecord reopenedRecord(std::string_view fileBytes, const ReportEntry& entry,
                              const ProjectRecord& base);
