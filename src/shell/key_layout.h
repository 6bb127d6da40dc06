#pragma once
// The key layout: "classic" (the default) names each jet by the side it sits on, so the Right
// arrow fires the right-hand jet, which pushes the ball left; "arrows push" swaps the Left and Right
// arrows so that each pushes the way it points (A, S and D stay as they are). Kept in
// "settings.txt" as "key_layout". The swap happens before input logs record a frame, so a log
// replays the same under either layout.

struct SettingsFile;

enum class KeyLayout { kClassic, kArrowsPush };

KeyLayout KeyLayoutFrom(const SettingsFile& file);
void StoreKeyLayout(SettingsFile& file, KeyLayout layout);
// Tells the keyboard which layout to use from the next frame on.
void UseKeyLayout(KeyLayout layout);
KeyLayout CurrentKeyLayout();
