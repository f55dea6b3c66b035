#include "turbchannel/input_dialogue.hpp"

#include <cmath>
#include <string_view>

#include "recordfmt/recordfmt.hpp"
#include "turbchannel/run_setup.hpp"

namespace turbchannel {
namespace {

void prompt(std::string_view text) {
  recordfmt::writeListDirected(recordfmt::consoleOutputUnit, {recordfmt::textItem(text)});
}

constexpr std::string_view programName = "turbchannel";

void readGridCount(ChannelState &state) {
  if (!recordfmt::readListDirected(recordfmt::consoleInputUnit, state.gridCount)) {
    recordfmt::refuseNullAnswer(programName, "N");
  }
  if (state.gridCount < minGridCount || state.gridCount > MaxGridPoints) {
    recordfmt::refuseAnswer(programName, "N", state.gridCount, {minGridCount, " .. ", MaxGridPoints});
  }
}

double readReynolds() {
  double reynolds = 0.0;
  if (!recordfmt::readListDirected(recordfmt::consoleInputUnit, reynolds)) {
    recordfmt::refuseNullAnswer(programName, "Re");
  }
  if (!(std::isfinite(reynolds) && reynolds > minReynolds)) {
    recordfmt::refuseAnswer(programName, "Re", reynolds, {"finite values above ", minReynolds});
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
  readGridCount(state);
  prepareModel(state);
  prompt("REYNOLDS NUMBER");
  prepareFlow(state, readReynolds());
}

} // namespace turbchannel
