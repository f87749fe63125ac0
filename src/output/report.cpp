// The report of one calculation, composed in memory as code page 437 lines
// ended by CR LF by walking the report's layout, and the name of the file it
// goes to. Saving it is in report_save.cpp.
#include "output/report.h"

#include <string>

#include "model/cp437.h"
#include "model/fault.h"
#include "output/report_layout.h"

namespace {

// Every line, empty ones too, ends with CR LF.
void addLine(Bytes& out, std::string_view text) {
    out += text;
    out += "\r\n";
}

}  // namespace

Bytes composeReport(const ProjectRecord& record) {
    Bytes out;
    for (const ReportLine& line : reportLayout()) {
        if (!reportLineApplies(line, record)) continue;
        out += line.label;
        out += reportValueText(line, record);
        addLine(out, line.suffix);
    }
    return out;
}

std::filesystem::path reportFileName(const Bytes& fileKey) {
    if (fileKey.empty()) throw ReportFault("report file: empty project key", "", 0);
    std::string stem = cp437ToUtf8(fileKey);
    // Only "/" and NUL cannot stand in a Linux file name. A key naming this
    // folder or its parent is refused too, although the ".elv" ending would
    // keep it a plain name: such a key is surely not a project's.
    if (stem.find_first_of(std::string("/\0", 2)) != std::string::npos || stem == "." ||
        stem == "..") {
        throw ReportFault("report file: the project key is not a file name", stem + ".elv", 0);
    }
    return stem + ".elv";
}
