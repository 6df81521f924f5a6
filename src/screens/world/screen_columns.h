#pragma once
/// The screens whose buttons stand down the screen's sides (`SetScreenColumns`).

namespace torv::screens {

/// Gives the navigation bar as the right column and the mission panel as the left; the start-up
/// calls it once, before any screen opens.
void RegisterScreenColumns();

}  // namespace torv::screens
