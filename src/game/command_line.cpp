/*
 * Describes the game's options in one table, where an entry joins the option's names, its help in
 * English and Japanese, and a function that checks the value and stores it in a CommandLine.
 * ParseCommandLine passes the table to ReadCommandLine to fill a line from argv, and UsageText
 * passes the same table to OptionHelp, so a new option is one new entry. The functions hold
 * references into the CommandLine given to GameOptions, which must therefore outlive the table.
 * The input log help is put together from the log's own bit tables and limits, so its numbers
 * follow them.
 */
#include "game/command_line.h"

#include <iterator>

#include "platform/input_log.h"
#include "shell/assist_settings.h"

namespace {

// A frame number far beyond any run, small enough that no count of frames overflows near it.
constexpr long kMaxScreenshotFrame = 2147483647;

// Sets `target` to `value`; for options that take no value.
template <typename T>
auto Set(T& target, T value) {
  // The target is captured by reference and the value by copy: the function runs after Set has
  // returned, when its parameter `value` is gone but the caller's field still exists. It cannot
  // fail, so the error text goes unused.
  return [&target, value](const std::string&, std::string&) {
    target = value;
    return true;
  };
}

// Keeps the value as it is given.
auto Keep(std::string& target) {
  // Takes any text as it comes; whether a folder or file of that name exists is not looked at
  // here.
  return [&target](const std::string& value, std::string&) {
    target = value;
    return true;
  };
}

// "1 left, 2 right" for a table of bits, in English or in Japanese.
std::string BitList(const LoggedBit* first, const LoggedBit* last, bool japanese) {
  std::string list;
  for (const LoggedBit* bit = first; bit != last; ++bit) {
    if (!list.empty()) list += japanese ? "、" : ", ";
    list += std::to_string(bit->bit) + " " + (japanese ? bit->japaneseName : bit->name);
  }
  return list;
}

}  // namespace

// Each function returns true when the value was stored, or false after writing a message to
// `error`; the checks come before the store, so a refused value leaves its field as it was.
std::vector<CommandOption> GameOptions(CommandLine& line) {
  return {
      {"--window", "", "", "Start in a window (no start-up question).",
       "ウィンドウで起動します（はじめの質問なし）。",
       [&line](const std::string&, std::string&) {
         line.askScreenMode = false;
         // Written although true is the default, so that it also undoes a --fullscreen handled
         // before it.
         line.windowed = true;
         return true;
       }},
      {"--fullscreen", "", "", "Start full screen (no start-up question).",
       "フルスクリーンで起動します（はじめの質問なし）。",
       [&line](const std::string&, std::string&) {
         line.askScreenMode = false;
         line.windowed = false;
         return true;
       }},
      {"--language", "", "ja|en",
       "Play in Japanese (ja) or English (en), whatever the configuration screen and the locale (LANGUAGE, "
       "LC_ALL, LC_MESSAGES, LANG) say.",
       "せってい画面やロケール（LANGUAGE、LC_ALL、LC_MESSAGES、LANG）にかかわらず、日本語（ja）か英語（en）で遊びます。",
       [&line](const std::string& value, std::string& error) {
         // The match is exact: "EN" or "english" is refused.
         if (value != "ja" && value != "en") {
           error = "--language takes ja or en";
           return false;
         }
         line.language = value;
         return true;
       }},
      {"--data", "", "DIR",
       "The folder that holds dat/. By default the game looks next to the program, then in the working "
       "directory, then in its installed data folder.",
       "dat/ を含むフォルダ。指定しないときは、プログラムの隣、作業ディレクトリ、インストールされたデータフォルダの順に探します。",
       Keep(line.dataFolder)},
      {"--headless", "", "", "No window, no sound, no frame pacing; prints a JSON summary on standard output at exit.",
       "ウィンドウ、音、フレーム待ちなしで動き、終了時に JSON の要約を標準出力に書きます。", Set(line.headless, true)},
      {"--input", "", "FILE", "Play the pointer and keys of every frame from an input log.",
       "入力ログから毎フレームのポインタとキーを再生します。", Keep(line.inputLog)},
      {"--record", "", "FILE", "Write the input of every frame as an input log.",
       "毎フレームの入力を入力ログとして書きます。", Keep(line.recordLog)},
      {"--screenshot", "", "N:PATH", "Save frame N (counted from 1) as a PNG; may be repeated for other frames.",
       "フレーム N（1 から数えます）を PNG で保存します。くり返し指定できます。",
       [&line](const std::string& value, std::string& error) {
         // The first colon ends the frame number, so the path may hold more of them: "12:C:\a.png"
         // is frame 12 and "C:\a.png".
         const size_t colon = value.find(':');
         long frame = 0;
         // Digits only: "+5" or " 5" is no frame number.
         const bool digits = colon != std::string::npos && colon > 0 && value[0] != '-' &&
                             ReadWholeNumber(value.substr(0, colon), 1, kMaxScreenshotFrame, frame);
         // Also refuses an empty path, as in "12:". Without any colon `digits` is already false,
         // so the sum with npos is never evaluated.
         if (!digits || colon + 1 >= value.size()) {
           error = "--screenshot takes FRAME:PATH with a frame from 1 to " + std::to_string(kMaxScreenshotFrame);
           return false;
         }
         // One frame goes to one file: after "5:a.png", "5:b.png" is an error that names a.png,
         // not a silent replacement.
         for (const auto& [taken, path] : line.screenshots) {
           if (taken == frame) {
             error = "--screenshot: frame " + std::to_string(frame) + " is already saved to " + path;
             return false;
           }
         }
         line.screenshots.emplace_back(frame, value.substr(colon + 1));
         return true;
       }},
      {"--stage", "", "A-S", "Play stage S of area A in practice right away, then end.",
       "エリア A のステージ S をすぐにれんしゅうとして遊び、終わったら終了します。",
       [&line](const std::string& value, std::string& error) {
         // Exactly one digit each: "+1-+1", " 1-1" or "4294967297-1" are not stages.
         if (value.size() != 3 || value[0] < '1' || value[0] > '8' || value[1] != '-' || value[2] < '1' ||
             value[2] > '4') {
           error = "--stage takes AREA-STAGE, area 1 to 8 and stage 1 to 4";
           return false;
         }
         // The length was tested first, so all three characters exist, and each digit becomes its
         // number by subtracting '0': "3-2" gives area 3, stage 2.
         line.stageArea = value[0] - '0';
         line.stageNumber = value[2] - '0';
         return true;
       }},
      {"--character", "", "N",
       "The character of --stage: 1 the heroine, 2 her double, 3 the elder, 4 the heroine's fragile route "
       "(default 1).",
       "--stage のキャラクター：1 はじめちゃん、2 はじめくん、3 長老、4 はじめちゃん（ハード）。既定は 1。",
       [&line](const std::string& value, std::string& error) {
         // The length test is what refuses "12", whose first character alone would pass as 1.
         if (value.size() != 1 || value[0] < '1' || value[0] > '4') {
           error = "--character takes 1 to 4";
           return false;
         }
         line.character = value[0] - '0';
         return true;
       }},
      {"--game-speed", "", "PERCENT",
       "Assist: the world runs at 50 to 100 percent of its speed, in steps of 10; the menus keep theirs.",
       "おたすけ：ステージの世界を 50 から 100 パーセントの速さで動かします（10 きざみ）。メニューの速さは変わりません。",
       [&line](const std::string& value, std::string& error) {
         long percent = 0;
         // Reading value[0] is defined even for an empty string, where it is the null character.
         // The sign has its own test because "-0" has a value inside 0 to 100. The upper bound
         // keeps the cast to int from losing anything, and ValidGameSpeed then decides on the
         // lowest speed and the steps.
         if (value[0] == '-' || !ReadWholeNumber(value, 0, 100, percent) ||
             !ValidGameSpeed(static_cast<int>(percent))) {
           error = "--game-speed takes 50 to 100 in steps of 10";
           return false;
         }
         line.gameSpeed = static_cast<int>(percent);
         return true;
       }},
      {"--no-damage", "", "", "Assist: hazards still push the ball, but its health never drops.",
       "おたすけ：トゲや弾はボールを押すが、体力はへりません。", Set(line.noDamage, true)},
      {"--unlimited-energy", "", "", "Assist: the jets never run dry.",
       "おたすけ：気がなくならず、ジェットをずっと使えます。", Set(line.unlimitedEnergy, true)},
      {"--archive-key", "", "KEY", "The key string of the data archives (default: the game's own).",
       "データアーカイブの鍵の文字列（既定はゲームのもの）。", Keep(line.archiveKey)},
      {"--probe", "", "PATH",
       "Load a data file (dat\\...) at start-up through the game's loaders and report the result in the "
       "headless summary; may be repeated.",
       "起動時にデータファイル（dat\\...）をゲームのローダーで読み、結果をヘッドレスの要約に書きます。くり返し指定できます。",
       [&line](const std::string& value, std::string&) {
         // Repeats add up, in the order given.
         line.probes.push_back(value);
         return true;
       }},
      {"--save-folder", "", "DIR", "Keep the save and the settings in DIR (made when missing).",
       "セーブと設定を DIR に置きます（なければ作ります）。", Keep(line.saveFolder)},
      {"--partial-data", "", "", "Play on when data files are missing; each is still named.",
       "データファイルが欠けていても遊びつづけます（欠けたファイルはそれぞれ名前を出します）。",
       Set(line.partialData, true)},
      {"--help", "-h", "", "Show the list of options.", "オプションの一覧を表示します。", Set(line.help, true)},
  };
}

bool ParseCommandLine(int argc, const char* const* argv, CommandLine& line, std::string& error) {
  // Starts from the defaults, so nothing is left from an earlier use of `line`. After a failure it
  // may still hold the options stored before the bad one, so it should be used only when the
  // result is true.
  line = CommandLine{};
  // Reading starts at 1 because argv[0] is the program's name.
  return ReadCommandLine(argc, argv, 1, GameOptions(line), nullptr, error);
}

std::string InputLogHelp(bool japanese) {
  const std::string buttons = BitList(std::begin(kLoggedButtons), std::end(kLoggedButtons), japanese);
  const std::string keys = BitList(std::begin(kLoggedKeys), std::end(kLoggedKeys), japanese);
  // A sample with a speed of 70 and both other assists on, made by AssistLogHeader itself so that
  // the help shows the format as it really is.
  const std::string header = AssistLogHeader({70, true, true});
  const std::string most = std::to_string(kMaxRunFrames);
  if (japanese) {
    return "入力ログは、同じフレームが続くひとまとまりごとに一行です：COUNT X Y BUTTONS KEYS。COUNT フレーム（" + most +
           " まで）の間、ポインタは 800 x 600 の座標で (X, Y) にあり、BUTTONS は押しているボタン（" + buttons +
           "の和）、KEYS は押しているキー（" + keys +
           "の和）です。# から後はコメントです。おたすけを使って記録したログは、それを最初のコメント行に " + header +
           " のように書きます。--input はログが書くおたすけを（それだけを）使うので、同じように再生されます。"
           "ログが終わるとウィンドウが閉じられたものとします。";
  }
  return "An input log has one line per run of identical frames, COUNT X Y BUTTONS KEYS: COUNT frames (at most " +
         most + ") with the pointer at (X, Y) in 800 x 600 coordinates, the buttons BUTTONS held (the sum of " +
         buttons + ") and the keys KEYS held (the sum of " + keys +
         "). '#' starts a comment. A log recorded with assists on names them in a first comment line, \"" + header +
         "\"; --input applies the assists a log names (and only those), so that it replays the same. When the log "
         "ends the window counts as closed.";
}

std::string UsageText() {
  // GameOptions needs a CommandLine to bind its functions to, and a temporary cannot bind to a
  // non-const reference. The help needs only the table's texts, so no option is stored in it.
  CommandLine unused;
  return "usage: suzukumo [options]\n" + OptionHelp(GameOptions(unused)) + "\n" + WrapText(InputLogHelp(false), 100) +
         "\n\n" +
         WrapText("The save and the settings are kept in the working directory when it holds dat/ or --data is "
                  "given, else in $XDG_DATA_HOME/suzukumo (~/.local/share/suzukumo); a --headless run that has "
                  "neither keeps them in a new temporary folder, which it names. --save-folder overrides all.",
                  100) +
         "\n";
}
