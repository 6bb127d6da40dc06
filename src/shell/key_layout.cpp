/*
 * Converts the layout setting between its text and the enum, and hands the chosen layout to the
 * keyboard code. Reading and storing touch just the given SettingsFile; the layout in force
 * changes only in UseKeyLayout.
 */
#include "shell/key_layout.h"

#include "platform/input.h"
#include "shell/settings_file.h"

namespace {

constexpr const char* kKey = "key_layout";
constexpr const char* kClassicName = "classic";
constexpr const char* kArrowsPushName = "arrows_push";

KeyLayout current = KeyLayout::kClassic;

}  // namespace

KeyLayout KeyLayoutFrom(const SettingsFile& file) {
  // An absent key or an unknown name gives classic.
  return SettingValue(file, kKey, kClassicName) == kArrowsPushName ? KeyLayout::kArrowsPush : KeyLayout::kClassic;
}

void StoreKeyLayout(SettingsFile& file, KeyLayout layout) {
  SetSettingValue(file, kKey, layout == KeyLayout::kArrowsPush ? kArrowsPushName : kClassicName);
}

void UseKeyLayout(KeyLayout layout) {
  current = layout;
  SetArrowsSwapped(layout == KeyLayout::kArrowsPush);
}

KeyLayout CurrentKeyLayout() { return current; }
