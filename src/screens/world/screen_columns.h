#pragma once
/// The screens whose buttons stand down the screen's sides (`SetScreenColumns`).

namespace torv::screens {

/// Gives the navigation bar down the right, the mission panel down the left and the camp's edge
/// arrows down either side as the screen's columns; the start-up calls it once, before any screen
/// opens.
void RegisterScreenColumns();

}  // namespace torv::screens
