// The orderly end of a run, the same for every host: the director ends in a frame of its own
// (nothing is drawn in it), the store is committed, audio stops, and the director goes with its
// scenes, its view and whatever the view owns.
#pragma once

namespace eng {

void shutDownEngine();

} // namespace eng
