#include "turbchannel/input_dialogue.hpp"

#include <cstdint>
#include <string_view>

#include "recordfmt/recordfmt.hpp"
#include "turbchannel/program_name.hpp"
#include "turbchannel/run_setup.hpp"

namespace turbchannel {
namespace {

void prompt(std::string_view text) {
  recordfmt::writeListDirected(recordfmt::consoleOutputUnit, {recordfmt::textItem(text)});
}

std::int32_t readGridCount() {
  std::int32_t gridCount = 0;
  if (!recordfmt::readListDirected(recordfmt::consoleInputUnit, gridCount)) {
    recordfmt::refuseNullAnswer(programName, "N");
  }
  return gridCount;
}

double readReynolds() {
  double reynolds = 0.0;
  if (!recordfmt::readListDirected(recordfmt::consoleInputUnit, reynolds)) {
    recordfmt::refuseNullAnswer(programName, "Re");
  }
  return reynolds;
}

} // namespace

void initialiseRun(ChannelState &state) {
  clearState(state);
  prompt("0: K-Epsilon model");
  prompt("1: K-Omega model");
  // A null answer keeps the model 0, the k-epsilon closure.
  recordfmt::readListDirected(recordfmt::consoleInputUnit, state.model);
  prompt("N: Number of grids");
  setGridCount(state, readGridCount());
  prepareModel(state);
  prompt("REYNOLDS NUMBER");
  prepareFlow(state, readReynolds());
}

} // namespace turbchannel
