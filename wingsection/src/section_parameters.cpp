#include "wingsection/section_parameters.hpp"

#include <string_view>

#include "recordfmt/recordfmt.hpp"
#include "wingsection/section_records.hpp"

namespace wingsection {
namespace {

constexpr std::int32_t firstSectionType = static_cast<std::int32_t>(SectionType::FlatPlate);
constexpr std::int32_t lastSectionType = static_cast<std::int32_t>(SectionType::Cambered);

void prompt(std::string_view text) {
  recordfmt::writeListDirected(recordfmt::consoleOutputUnit, {recordfmt::textItem(text)});
}

constexpr std::string_view programName = "wingsection";

template <typename Value> void readGiven(Value &value, std::string_view name) {
  if (!recordfmt::readListDirected(recordfmt::consoleInputUnit, value)) {
    recordfmt::refuseNullAnswer(programName, name);
  }
}

void checkSectionType(std::int32_t itype) {
  if (itype >= firstSectionType && itype <= lastSectionType) {
    return;
  }
  recordfmt::refuseAnswer(programName, "ITYPE", itype, {firstSectionType, " .. ", lastSectionType});
}

} // namespace

double centreAngleInRadians(double degrees) { return degrees / 360.0 * 2.0 * pi; }

SectionParameters readSectionParameters() {
  SectionParameters parameters;
  prompt(itypePrompt);
  readGiven(parameters.ITYPE, "ITYPE");
  checkSectionType(parameters.ITYPE);
  if (parameters.ITYPE != static_cast<std::int32_t>(SectionType::FlatPlate)) {
    prompt(radiusPrompt);
    readGiven(parameters.R, "R");
  }
  if (parameters.ITYPE == static_cast<std::int32_t>(SectionType::Cambered)) {
    prompt(betaPrompt);
    double degrees = 0.0;
    readGiven(degrees, "BETA");
    parameters.BETA = centreAngleInRadians(degrees);
  }
  return parameters;
}

} // namespace wingsection
