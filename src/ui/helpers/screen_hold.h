#pragma once
/// Whether the screen is free for a popup that comes by itself. The presentation cards of a new
/// creature and of a new starter box open at once, past the popup queue, and hold the world until
/// they are tapped away; a lesson holds the player's eyes with its talk, hand and mask. A popup
/// that opened over either would hide the card, or lie under the lesson's talk out of reach.

namespace torv::ui {

class ScreenHold {
public:
    /// A new creature's or a starter box's card is up (and not on its way out).
    static bool IsCardShowing();
    /// A lesson of the tutorial is running.
    static bool IsLessonRunning();
    /// A card, a lesson, or a popup of the queue has the screen.
    static bool IsScreenTaken();
};

}  // namespace torv::ui
