#include <iconv.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <thread>

#include "FileCallLog.h"
#include "TestFiles.h"
#include "app/ProgramFixture.h"
#include "controls/PageControl.h"
#include "core/BoxText.h"
#include "core/Screen.h"
#include "editor/files/LayoutRecord.h"
#include "rtl/FileCalls.h"
#include "rtl/FilePaths.h"
#include "rtl/IniDocument.h"
#include "rtl/TextEncoding.h"

using namespace formlib;
using namespace std::string_literals;
using formlib::headless::BoxKind;
using formlib::headless::InputDriver;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

namespace fs = std::filesystem;

// The controls the layout file holds, in the order Save writes them.
const std::vector<std::string> kLayoutControls = {
    "PageControl1", "TabSheet1", "Button1", "Memo1",  "TabSheet2", "Button3",
    "Button2",      "Panel1",    "Label1",  "Label2", "Label3",    "Label4",
    "Label5",       "Label6",    "Label7",  "Label8", "Label9"};

// The layout file a Save of the program as delivered writes.
const std::string kDeliveredFile =
    "[Form1]\r\n"
    "PageControl1=FontStyle,0,FontSize,8,Left,25,Top,288,Width,464,Height,281\r\n"
    "TabSheet1=FontStyle,0,FontSize,8,Left,4,Top,28,Width,456,Height,249\r\n"
    "Button1=FontStyle,0,FontSize,8,Left,41,Top,41,Width,73,Height,24\r\n"
    "Memo1=FontStyle,0,FontSize,8,Left,176,Top,41,Width,217,Height,176\r\n"
    "TabSheet2=FontStyle,0,FontSize,8,Left,4,Top,28,Width,456,Height,249\r\n"
    "Button3=FontStyle,0,FontSize,8,Left,152,Top,64,Width,75,Height,25\r\n"
    "Button2=FontStyle,0,FontSize,8,Left,432,Top,16,Width,75,Height,25\r\n"
    "Panel1=FontStyle,0,FontSize,8,Left,440,Top,64,Width,193,Height,209\r\n"
    "Label1=FontStyle,0,FontSize,8,Left,16,Top,32,Width,41,Height,16\r\n"
    "Label2=FontStyle,0,FontSize,8,Left,16,Top,56,Width,41,Height,16\r\n"
    "Label3=FontStyle,0,FontSize,8,Left,16,Top,80,Width,41,Height,16\r\n"
    "Label4=FontStyle,0,FontSize,8,Left,16,Top,104,Width,41,Height,16\r\n"
    "Label5=FontStyle,0,FontSize,8,Left,104,Top,32,Width,41,Height,16\r\n"
    "Label6=FontStyle,0,FontSize,8,Left,104,Top,56,Width,41,Height,16\r\n"
    "Label7=FontStyle,0,FontSize,8,Left,104,Top,80,Width,41,Height,16\r\n"
    "Label8=FontStyle,0,FontSize,8,Left,104,Top,104,Width,41,Height,16\r\n"
    "Label9=FontStyle,0,FontSize,8,Left,16,Top,128,Width,41,Height,16\r\n";

// What the layout file keeps of one control.
struct ControlLayout {
  std::string name;
  TFontStyles style = 0;
  int size = 0;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  friend bool operator==(const ControlLayout&, const ControlLayout&) = default;
  friend std::ostream& operator<<(std::ostream& out, const ControlLayout& c) {
    return out << c.name << " {style " << c.style << ", size " << c.size << ", " << c.left << ", "
               << c.top << ", " << c.width << ", " << c.height << "}";
  }
};

using Layout = std::vector<ControlLayout>;

// A layout in which every control differs from the delivered one; `seed` makes others. The
// tab sheets fill the page area of PageControl1 as it is there, since a page takes no other
// bounds.
Layout DistinctLayout(int seed) {
  Layout layout;
  for (int i = 0; i < static_cast<int>(kLayoutControls.size()); ++i) {
    layout.push_back({kLayoutControls[static_cast<size_t>(i)], FontStyleOfCode(1 + (i + seed) % 4),
                      9 + i + seed, 5 + 7 * i + seed, 3 + 5 * i + seed, 30 + i + seed,
                      12 + i + seed});
  }
  const ControlLayout& pages = layout.front();
  for (ControlLayout& control : layout) {
    if (!control.name.starts_with("TabSheet")) continue;
    control.left = TPageControl::kPageLeft;
    control.top = TPageControl::kPageTop;
    control.width = pages.width - 2 * TPageControl::kPageLeft;
    control.height = pages.height - TPageControl::kPageTop - TPageControl::kPageLeft;
  }
  return layout;
}

std::string RecordOf(const ControlLayout& control) {
  return FormatLayoutRecord({StyleCodeOf(control.style), control.size, control.left, control.top,
                             control.width, control.height});
}

std::string EntryOf(const ControlLayout& control) {
  return control.name + "=" + RecordOf(control) + "\r\n";
}

// A layout file with the section Form1 and one entry per control, as Save writes it.
std::string LayoutFileText(const Layout& layout) {
  std::string text = "[Form1]\r\n";
  for (const ControlLayout& control : layout) text += EntryOf(control);
  return text;
}

template <typename AnyLayout>
auto& Find(AnyLayout& layout, std::string_view name) {
  return *std::find_if(layout.begin(), layout.end(),
                       [&](const ControlLayout& c) { return c.name == name; });
}

// The lines of a text, without their ends; CR, LF and CRLF all end a line.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::vector<std::string> Listing(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string NotAnInteger(std::string_view text) {
  return "'" + std::string(text) + "' is not a valid integer value";
}

// Text from one character set into another, through glibc's iconv.
std::string Convert(std::string_view text, const char* from, const char* to) {
  const iconv_t converter = ::iconv_open(to, from);
  // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's documented failure value
  if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(to);
  std::string input(text);
  std::string output(input.size() * 4 + 16, '\0');
  char* in = input.data();
  size_t in_left = input.size();
  char* out = output.data();
  size_t out_left = output.size();
  const size_t result = ::iconv(converter, &in, &in_left, &out, &out_left);
  ::iconv_close(converter);
  if (result == static_cast<size_t>(-1)) throw std::runtime_error("cannot convert to "s + to);
  output.resize(output.size() - out_left);
  return output;
}

// A line's worth of one character, far longer than any layout record, in a file a Load still
// reads.
std::string ThreeMegabytesOf(char c) {
  constexpr size_t kSize = 3'000'000;
  return std::string(kSize, c);  // NOLINT(bugprone-string-constructor): meant to be large
}

// Bytes that look like nothing in particular, the same on every run.
std::string Garbage(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(byte(random));
  bytes[0] = 'G';  // no byte-order mark
  return bytes;
}

// Limits the size of the files this process may write, as a full disk would, and ignores the
// signal that would otherwise end the process; both are restored when it goes.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &previous_limit_);
    previous_handler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous_limit_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_limit_);
    ::signal(SIGXFSZ, previous_handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_limit_{};
  sighandler_t previous_handler_ = SIG_DFL;
};

// The bytes this process has passed through read(2) and write(2) so far, as the kernel counts
// them in /proc/self/io: the work of a file operation, which a busy machine does not change.
struct ProcessIo {
  std::uint64_t read = 0;
  std::uint64_t written = 0;
};

ProcessIo ProcessIoSoFar() {
  std::ifstream io("/proc/self/io");
  ProcessIo counts;
  std::string field;
  std::uint64_t value = 0;
  while (io >> field >> value) {
    if (field == "rchar:") counts.read = value;
    if (field == "wchar:") counts.written = value;
  }
  return counts;
}

// What one file operation passed through read(2) and write(2), give or take the reads of
// /proc/self/io that measure it (kIoSlack).
constexpr std::uint64_t kIoSlack = 4096;
template <typename Operation>
ProcessIo IoOf(Operation operation) {
  const ProcessIo before = ProcessIoSoFar();
  operation();
  const ProcessIo after = ProcessIoSoFar();
  return {after.read - before.read, after.written - before.written};
}

// How many of the file layer's calls were `name`.
std::size_t CallsNamed(const FileCallLog& log, std::string_view name) {
  return static_cast<std::size_t>(std::count(log.Calls().begin(), log.Calls().end(), name));
}

class LayoutFileTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    OpenEditor();
    delivered_ = CurrentLayout();
    TakeMessages();
  }

  fs::path LayoutPath() const { return Directory() / "ComStyle.cs"; }
  void Save() { input.Click(*Editor().btnSave); }
  void Load() { input.Click(*Editor().btnLoad); }

  static TControl& Control(std::string_view name) { return InputDriver::Control(*Form1, name); }

  static Layout CurrentLayout() {
    Layout layout;
    for (const std::string& name : kLayoutControls) {
      const TControl& control = Control(name);
      layout.push_back({name, control.Font().Style(), control.Font().Size(), control.Left(),
                        control.Top(), control.Width(), control.Height()});
    }
    return layout;
  }

  static void ApplyLayout(const Layout& layout) {
    for (const ControlLayout& c : layout) {
      TControl& control = Control(c.name);
      control.Font().SetStyle(c.style);
      control.Font().SetSize(c.size);
      control.SetBounds(c.left, c.top, c.width, c.height);
    }
  }

  // The boxes shown since the last call, each of which must be an error box.
  std::vector<std::string> TakeErrors() {
    std::vector<std::string> texts;
    for (const auto& box : Backend().TakeShownBoxes()) {
      EXPECT_EQ(box.kind, BoxKind::Error) << box.text;
      texts.push_back(box.text);
    }
    return texts;
  }

  // The cursors the screen was given since `since` entries of its history.
  std::vector<TCursor> CursorsSince(size_t since) {
    const std::vector<TCursor>& history = Backend().CursorHistory();
    return {history.begin() + static_cast<std::ptrdiff_t>(since), history.end()};
  }

  Layout delivered_;
};

TEST_F(LayoutFileTest, SaveWritesTheSeventeenKeysOfForm1InWalkOrder) {
  Save();
  EXPECT_EQ(ReadBytes(LayoutPath()), kDeliveredFile);
  EXPECT_THAT(TakeMessages(), IsEmpty());
  EXPECT_EQ(Editor().RecordText, "FontStyle,0,FontSize,8,Left,16,Top,128,Width,41,Height,16");
  EXPECT_EQ(Editor().StyleCode, 0);
}

TEST_F(LayoutFileTest, SaveWritesTheStyleCodeOfTheWholeStyleSet) {
  struct Case {
    TFontStyles style;
    int code;
  };
  for (const Case& c :
       {Case{0, 0}, Case{fsBold, 1}, Case{fsItalic, 2}, Case{fsUnderline, 3}, Case{fsStrikeOut, 4},
        Case{fsBold | fsItalic, 0}, Case{fsItalic | fsUnderline | fsStrikeOut, 0}}) {
    Form1->Button1->Font().SetStyle(c.style);
    Save();
    EXPECT_THAT(SplitLines(ReadBytes(LayoutPath())),
                ::testing::Contains("Button1=FontStyle," + std::to_string(c.code) +
                                    ",FontSize,8,Left,41,Top,41,Width,73,Height,24"))
        << "style " << c.style;
    EXPECT_EQ(Editor().StyleCode, 0) << "the last control written is Label9";
  }
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(LayoutFileTest, LoadSetsTheStyleOfTheCode) {
  struct Case {
    const char* code;
    TFontStyles style;
  };
  for (const Case& c : {Case{"0", 0}, Case{"1", fsBold}, Case{"2", fsItalic},
                        Case{"3", fsUnderline}, Case{"4", fsStrikeOut}, Case{"5", 0}, Case{"-1", 0},
                        Case{"2147483647", 0}, Case{"$2", fsItalic}}) {
    Layout layout = delivered_;
    std::string text = LayoutFileText(layout);
    const std::string standard = "Button1=FontStyle,0,";
    text.replace(text.find(standard), standard.size(), "Button1=FontStyle,"s + c.code + ",");
    WriteBytes(LayoutPath(), text);
    Form1->Button1->Font().SetStyle(fsBold | fsUnderline);
    Load();
    EXPECT_THAT(TakeMessages(), IsEmpty()) << c.code;
    EXPECT_EQ(Form1->Button1->Font().Style(), c.style) << "code " << c.code;
  }
}

TEST_F(LayoutFileTest, SaveThenLoadPutsBackBoundsAndFontSizes) {
  Layout saved = DistinctLayout(0);
  Find(saved, "Memo1").style = fsBold | fsItalic;
  Find(saved, "Label3").style = fsBold | fsItalic | fsUnderline | fsStrikeOut;
  ApplyLayout(saved);
  Save();
  ApplyLayout(DistinctLayout(40));
  Load();

  Layout expected = saved;
  Find(expected, "Memo1").style = 0;
  Find(expected, "Label3").style = 0;
  EXPECT_EQ(CurrentLayout(), expected);
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(LayoutFileTest, LoadAppliesEveryRecordInTheFile) {
  const Layout layout = DistinctLayout(3);
  WriteBytes(LayoutPath(), LayoutFileText(layout));
  Load();
  EXPECT_EQ(CurrentLayout(), layout);
  EXPECT_THAT(TakeMessages(), IsEmpty());
  EXPECT_EQ(Editor().RecordText, RecordOf(layout.back()));
  EXPECT_EQ(Editor().LeftValue, layout.back().left);
  EXPECT_EQ(Editor().HeightValue, layout.back().height);
  EXPECT_EQ(ReadBytes(LayoutPath()), LayoutFileText(layout)) << "Load writes nothing";
}

// Only the commas count: keywords are never compared, and blanks may follow a comma.
TEST_F(LayoutFileTest, LoadReadsRecordsByPositionOnly) {
  for (const char* record :
       {"x,1,x,10,x,50,x,60,x,70,x,30",
        "FontStyle, 1, FontSize, 10, Left, 50, Top, 60, Width, 70, Height, 30",
        "Height,1,Width,10,Top,50,Left,60,FontSize,70,FontStyle,30", ",1,,10,,50,,60,,70,,30",
        "FontStyle,$1,FontSize,0xA,Left,+50,Top,060,Width,70,Height,30"}) {
    std::string text = LayoutFileText(delivered_);
    const std::string standard = "FontStyle,0,FontSize,8,Left,41,Top,41,Width,73,Height,24";
    text.replace(text.find(standard), standard.size(), record);
    WriteBytes(LayoutPath(), text);
    ApplyLayout(delivered_);
    Load();
    EXPECT_THAT(TakeMessages(), IsEmpty()) << record;
    Layout expected = delivered_;
    Find(expected, "Button1") = {"Button1", fsBold, 10, 50, 60, 70, 30};
    EXPECT_EQ(CurrentLayout(), expected) << record;
  }
}

TEST_F(LayoutFileTest, SavingTwiceKeepsOneEntryPerControlWithTheSecondValues) {
  // Label2 keeps its size through its font change, so that only the font's values change.
  Form1->Label2->SetAutoSize(false);
  Save();
  Form1->Button1->SetBounds(50, 60, 80, 30);
  Form1->Label2->Font().SetSize(12);
  Form1->Label2->Font().SetStyle(fsItalic);
  Save();

  std::string expected = kDeliveredFile;
  const auto replace = [&](const std::string& from, const std::string& to) {
    expected.replace(expected.find(from), from.size(), to);
  };
  replace("Button1=FontStyle,0,FontSize,8,Left,41,Top,41,Width,73,Height,24",
          "Button1=FontStyle,0,FontSize,8,Left,50,Top,60,Width,80,Height,30");
  replace("Label2=FontStyle,0,FontSize,8,Left,16,Top,56,Width,41,Height,16",
          "Label2=FontStyle,2,FontSize,12,Left,16,Top,56,Width,41,Height,16");
  EXPECT_EQ(ReadBytes(LayoutPath()), expected);
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(LayoutFileTest, NegativeLeftAndTopAreWrittenWithAMinusSignAndLoadBack) {
  struct Case {
    const char* name;
    int left;
    int top;
  };
  const Case cases[] = {{"Label1", -5, -12},
                        {"Button3", -100, 0},
                        {"PageControl1", 0, -288},
                        {"Panel1", -30000, -1},
                        {"Memo1", INT_MIN, INT_MIN}};
  for (const Case& c : cases) Control(c.name).SetBounds(c.left, c.top, 20, 10);
  Save();
  const std::vector<std::string> lines = SplitLines(ReadBytes(LayoutPath()));
  for (const Case& c : cases) {
    EXPECT_THAT(lines, ::testing::Contains(std::string(c.name) + "=FontStyle,0,FontSize,8,Left," +
                                           std::to_string(c.left) + ",Top," +
                                           std::to_string(c.top) + ",Width,20,Height,10"));
    Control(c.name).SetBounds(0, 0, 20, 10);
  }
  Load();
  for (const Case& c : cases) {
    EXPECT_EQ((TPoint{Control(c.name).Left(), Control(c.name).Top()}), (TPoint{c.left, c.top}))
        << c.name;
  }
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(LayoutFileTest, ParseLayoutRecordSetsTheMembersBeforeTheFailureAndKeepsTheOthers) {
  struct Case {
    const char* record;
    std::string message;  // empty when the record parses
    std::array<int, 6> members;
  };
  constexpr int U = 777;
  const Case cases[] = {
      {"FontStyle,2,FontSize,12,Left,-3,Top,4,Width,5,Height,6", "", {2, 12, -3, 4, 5, 6}},
      {"FontStyle,2,FontSize,12,Left,x,Top,4,Width,5,Height,6",
       NotAnInteger("x"),
       {2, 12, U, U, U, U}},
      {"FontStyle,2,FontSize,12,Left,-3,Top,4 ,Width,5,Height,6",
       NotAnInteger("4 "),
       {2, 12, -3, U, U, U}},
      {"FontStyle,2,FontSize,12,Left,-3,Top,4,Width,5,Height,6,",
       NotAnInteger("6,"),
       {2, 12, -3, 4, 5, U}},
      {"NULL", NotAnInteger(""), {U, U, U, U, U, U}},
  };
  TModifyConponentForm& editor = Editor();
  for (const Case& c : cases) {
    editor.StyleCode = editor.FontSizeValue = editor.LeftValue = editor.TopValue =
        editor.WidthValue = editor.HeightValue = U;
    std::string message;
    try {
      editor.ParseLayoutRecord(c.record, editor.StyleCode, editor.FontSizeValue, editor.LeftValue,
                               editor.TopValue, editor.WidthValue, editor.HeightValue);
    } catch (const EConvertError& error) {
      message = error.Message();
    }
    EXPECT_EQ(message, c.message) << c.record;
    EXPECT_EQ((std::array<int, 6>{editor.StyleCode, editor.FontSizeValue, editor.LeftValue,
                                  editor.TopValue, editor.WidthValue, editor.HeightValue}),
              c.members)
        << c.record;
  }
}

// A file that does not read in full changes no control, shows the conversion error of the text
// that failed, and stays as it was.
TEST_F(LayoutFileTest, AFailedLoadChangesNoControl) {
  const Layout layout = DistinctLayout(1);
  const std::string full = LayoutFileText(layout);
  const auto with_entry = [&](const std::string& name, const std::string& entry) {
    std::string text = full;
    const std::string old_entry = EntryOf(Find(layout, name));
    text.replace(text.find(old_entry), old_entry.size(), entry);
    return text;
  };
  struct Case {
    const char* why;
    std::optional<std::string> file;  // nullopt: no file
    std::string failing_text;
    std::string record_text;  // what RecordText holds afterwards
  };
  const std::string label5_blank = "FontStyle,3,FontSize,14,Left,104 ,Top,32,Width,41,Height,16";
  const Case cases[] = {
      {"no file", std::nullopt, "", "NULL"},
      {"an empty file", "", "", "NULL"},
      {"a section Form1 without Button2", with_entry("Button2", ""), "", "NULL"},
      {"only other sections",
       "[Form2]\r\nButton1=FontStyle,0,FontSize,8,Left,1,Top,1,Width,1,"
       "Height,1\r\n[Settings]\r\nPageControl1=1\r\n",
       "", "NULL"},
      {"an empty record for Button2", with_entry("Button2", "Button2=\r\n"), "", ""},
      {"a blank before a comma in Label5", with_entry("Label5", "Label5=" + label5_blank + "\r\n"),
       "104 ", label5_blank},
      {"letters in Memo1",
       with_entry("Memo1", "Memo1=FontStyle,0,FontSize,abc,Left,1,Top,1,Width,1,Height,1\r\n"),
       "abc", "FontStyle,0,FontSize,abc,Left,1,Top,1,Width,1,Height,1"},
      {"fewer fields in TabSheet2",
       with_entry("TabSheet2", "TabSheet2=FontStyle,0,FontSize,8,Left,4,Top,28\r\n"), "",
       "FontStyle,0,FontSize,8,Left,4,Top,28"},
      {"a field after the height of Label9",
       with_entry("Label9", "Label9=FontStyle,0,FontSize,8,Left,1,Top,1,Width,1,Height,16,x,1\r\n"),
       "16,x,1", "FontStyle,0,FontSize,8,Left,1,Top,1,Width,1,Height,16,x,1"},
      {"a number beyond 32 bits in Panel1",
       with_entry("Panel1",
                  "Panel1=FontStyle,0,FontSize,8,Left,4294967296,Top,1,Width,1,Height,1\r\n"),
       "4294967296", "FontStyle,0,FontSize,8,Left,4294967296,Top,1,Width,1,Height,1"},
  };
  for (const Case& c : cases) {
    fs::remove(LayoutPath());
    if (c.file) WriteBytes(LayoutPath(), *c.file);
    Load();
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{NotAnInteger(c.failing_text)}) << c.why;
    EXPECT_EQ(CurrentLayout(), delivered_) << c.why;
    EXPECT_EQ(Editor().RecordText, c.record_text) << c.why;
    EXPECT_EQ(Screen->Cursor(), crDefault) << c.why;
    if (c.file) {
      EXPECT_EQ(ReadBytes(LayoutPath()), *c.file) << c.why;
    } else {
      EXPECT_FALSE(fs::exists(LayoutPath())) << c.why;
    }
  }
}

// The members keep the numbers of the records read, up to the failure.
TEST_F(LayoutFileTest, AFailedLoadLeavesTheMembersAtTheRecordItStoppedAt) {
  Layout layout = DistinctLayout(2);
  std::string text = LayoutFileText(layout);
  const std::string label5 = EntryOf(Find(layout, "Label5"));
  text.replace(text.find(label5), label5.size(),
               "Label5=FontStyle,3,FontSize,14,Left,1 04,Top,1,Width,1,Height,1\r\n");
  WriteBytes(LayoutPath(), text);
  Load();
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{NotAnInteger("1 04")});
  const ControlLayout& label4 = Find(layout, "Label4");
  EXPECT_EQ(Editor().StyleCode, 3);
  EXPECT_EQ(Editor().FontSizeValue, 14);
  EXPECT_EQ(Editor().LeftValue, label4.left);
  EXPECT_EQ(Editor().TopValue, label4.top);
  EXPECT_EQ(Editor().WidthValue, label4.width);
  EXPECT_EQ(Editor().HeightValue, label4.height);
  EXPECT_EQ(CurrentLayout(), delivered_);
}

// Ways for a Save to fail even for root. The old file, or whatever stands in its place, must
// stay as it was, and no temporary file may be left behind.
TEST_F(LayoutFileTest, AFailedSaveLeavesTheOldFileAndSaysSo) {
  const std::string old_file =
      "; kept\r\n[Form1]\r\nButton1=FontStyle,1,FontSize,10,Left,41,"
      "Top,41,Width,73,Height,24\r\n";
  struct Case {
    const char* why;
    std::function<void()> arrange;
    std::function<void()> save;
  };
  const fs::path plain_file = Directory() / "plain";
  const Case cases[] = {
      {"a full disk: writes stop just past the old file's size",
       [&] { WriteBytes(LayoutPath(), old_file); },
       [&] {
         FileSizeLimit limit(old_file.size() + 20);
         Save();
       }},
      {"a directory in place of the file",
       [&] {
         fs::create_directory(LayoutPath());
         WriteBytes(LayoutPath() / "inside", old_file);
       },
       [&] { Save(); }},
      {"a path below a regular file",
       [&] {
         WriteBytes(plain_file, old_file);
         Editor().LayoutFileName = (plain_file / "ComStyle.cs").string();
       },
       [&] { Save(); }},
      {"no file name", [&] { Editor().LayoutFileName.clear(); }, [&] { Save(); }},
  };
  const std::string layout_file_name = Editor().LayoutFileName;
  for (const Case& c : cases) {
    fs::remove_all(LayoutPath());
    fs::remove_all(plain_file);
    Editor().LayoutFileName = layout_file_name;
    c.arrange();
    const std::vector<std::string> listing = Listing(Directory());
    ApplyLayout(DistinctLayout(5));

    c.save();
    EXPECT_EQ(TakeErrors(),
              std::vector<std::string>{"Unable to write to " + Editor().LayoutFileName})
        << c.why;
    EXPECT_EQ(Listing(Directory()), listing) << c.why;
    if (fs::is_regular_file(LayoutPath())) {
      EXPECT_EQ(ReadBytes(LayoutPath()), old_file) << c.why;
    }
    if (fs::is_directory(LayoutPath())) {
      EXPECT_EQ(ReadBytes(LayoutPath() / "inside"), old_file) << c.why;
    }
    if (fs::exists(plain_file)) {
      EXPECT_EQ(ReadBytes(plain_file), old_file) << c.why;
    }
    EXPECT_EQ(CurrentLayout(), DistinctLayout(5)) << c.why;
    EXPECT_EQ(Screen->Cursor(), crDefault) << c.why;
  }
}

// Tests of seconds each, labelled slow (see tests/CMakeLists.txt).
using LayoutFileSlowTest = LayoutFileTest;

// Where a Save is, in memory the killing test process shares with the saving child: its phase
// (0 before its first write, 1 from then up to the rename, 2 after it) and when it started and
// reached each phase, in steady-clock nanoseconds.
struct SaveProgress {
  std::atomic<int> saves_started{0};
  std::atomic<int> phase{0};
  std::atomic<std::int64_t> started{0};
  std::atomic<std::int64_t> first_write{0};
  std::atomic<std::int64_t> rename{0};
};

std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A SaveProgress shared with child processes forked while it lives.
class SharedSaveProgress {
 public:
  SharedSaveProgress()
      : progress_(
            static_cast<SaveProgress*>(::mmap(nullptr, sizeof(SaveProgress), PROT_READ | PROT_WRITE,
                                              MAP_SHARED | MAP_ANONYMOUS, -1, 0))) {
    if (progress_ == MAP_FAILED) throw std::runtime_error("mmap");
    new (progress_) SaveProgress();
  }
  ~SharedSaveProgress() {
    SetFileCallFault({});
    ::munmap(progress_, sizeof(SaveProgress));
  }
  SharedSaveProgress(const SharedSaveProgress&) = delete;
  SharedSaveProgress& operator=(const SharedSaveProgress&) = delete;

  SaveProgress* operator->() { return progress_; }

  // Follows the file-system calls of the Saves of this process.
  void Follow() {
    SetFileCallFault([progress = progress_](std::string_view call) {
      if (call == "write" && progress->phase == 0) {
        progress->first_write = Now();
        progress->phase = 1;
      }
      if (call == "renameat") {
        progress->rename = Now();
        progress->phase = 2;
      }
      return 0;
    });
  }
  // Marks the start of a Save.
  void Start() {
    progress_->phase = 0;
    progress_->started = Now();
    ++progress_->saves_started;
  }

 private:
  SaveProgress* progress_;
};

// How many kills the kill test makes: FORMTWEAK_KILL_COUNT, 100 when it is not set.
int KillCount() {
  const char* count = std::getenv("FORMTWEAK_KILL_COUNT");
  return count ? std::atoi(count) : 100;
}

// The file is replaced at once: a Save killed at any moment leaves the old or the new file,
// never a mixture or a truncated one, and the next Save leaves no temporary file. A Save of a
// file of a few megabytes runs in a child process, killed at a random moment of it: one kill
// in five at any moment of the whole Save, the others between its first write and its rename,
// where a temporary file exists. The kills per phase and the leftovers are printed.
TEST_F(LayoutFileSlowTest, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
  // Other lines that make the file large but cheap to parse.
  std::string filler = "[Notes]\r\n";
  while (filler.size() < 2'000'000) {
    filler += "Note" + std::to_string(filler.size()) + "=" + std::string(100'000, 'n') + "\r\n";
  }
  WriteBytes(LayoutPath(), filler);
  Save();
  const std::string first = ReadBytes(LayoutPath());
  Form1->Button1->SetLeft(99);
  SharedSaveProgress progress;
  progress.Follow();
  progress.Start();
  Save();
  SetFileCallFault({});
  const std::int64_t save_time = Now() - progress->started;
  const std::int64_t first_write = progress->first_write - progress->started;
  const std::int64_t rename = progress->rename - progress->started;
  const std::string second = ReadBytes(LayoutPath());
  ASSERT_NE(first, second);
  ASSERT_LT(first_write, rename);
  const std::vector<std::string> listing = Listing(Directory());

  std::mt19937 random(4);
  std::uniform_int_distribution<std::int64_t> anywhere(0, save_time);
  std::uniform_int_distribution<std::int64_t> writing(first_write, rename);
  std::array<int, 3> kills_in_phase{};
  int leftovers_after_kill = 0;
  const int kills = KillCount();
  for (int round = 0; round < kills; ++round) {
    const std::int64_t kill_at = round % 5 == 0 ? anywhere(random) : writing(random);
    progress->saves_started = 0;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      progress.Follow();
      for (int left = 41;; left = left == 41 ? 99 : 41) {
        progress.Start();
        Form1->Button1->SetLeft(left);
        Save();
      }
    }
    // A kill meant for the window waits for the child's first write, as the child runs slower
    // than this process did.
    const bool in_window = round % 5 != 0;
    while (progress->saves_started == 0 || (in_window && progress->phase == 0)) {
      std::this_thread::yield();
    }
    const std::int64_t from =
        in_window ? progress->first_write.load() - first_write : progress->started.load();
    std::this_thread::sleep_for(std::chrono::nanoseconds(from + kill_at - Now()));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ++kills_in_phase[static_cast<std::size_t>(progress->phase.load())];
    // ReadFileBytes reads a file of megabytes in one call.
    const std::string bytes = ReadFileBytes(LayoutPath()).value_or("");
    ASSERT_TRUE(bytes == first || bytes == second)
        << "round " << round << ": " << bytes.size() << " bytes";
    const int leftovers = static_cast<int>(Listing(Directory()).size() - listing.size());
    leftovers_after_kill += leftovers;
    // The next Save removes them (a Save after each kill makes the test take too long).
    if (leftovers > 0 || round + 1 == kills) {
      Save();
      ASSERT_EQ(Listing(Directory()), listing) << "round " << round;
    }
  }
  std::cout << kills << " kills of a Save of " << second.size() << " bytes taking "
            << save_time / 1'000'000 << " ms (first write at " << first_write / 1'000'000
            << " ms, rename at " << rename / 1'000'000 << " ms): " << kills_in_phase[0]
            << " before the first write, " << kills_in_phase[1] << " between it and the rename, "
            << kills_in_phase[2] << " after the rename; " << leftovers_after_kill
            << " temporary files left by a kill, none after the next Save\n";
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

// The application-wide cursor shows the hour-glass while a file operation runs and then goes
// back to what it was, also when the operation fails, so that the grab handles' own cursors
// show again.
TEST_F(LayoutFileTest, TheCursorGoesBackToWhatItWasAfterEveryOperation) {
  struct Case {
    const char* why;
    std::function<void()> arrange;
    bool save;
    size_t errors;
  };
  const Case cases[] = {
      {"a Save", [] {}, true, 0},
      {"a Load", [&] { WriteBytes(LayoutPath(), kDeliveredFile); }, false, 0},
      {"a failed Save", [&] { fs::create_directory(LayoutPath()); }, true, 1},
      {"a Load of no file", [] {}, false, 1},
      {"a Load of a bad record",
       [&] { WriteBytes(LayoutPath(), "[Form1]\r\nPageControl1=FontStyle,x\r\n"); }, false, 1},
  };
  for (const TCursor before : {crDefault, crSizeNWSE}) {
    for (const Case& c : cases) {
      fs::remove_all(LayoutPath());
      c.arrange();
      Screen->SetCursor(before);
      const size_t history = Backend().CursorHistory().size();
      if (c.save) {
        Save();
      } else {
        Load();
      }
      EXPECT_EQ(TakeErrors().size(), c.errors) << c.why;
      EXPECT_EQ(Backend().ScreenCursor(), before) << c.why << " from " << before;
      EXPECT_EQ(Screen->Cursor(), before) << c.why << " from " << before;
      EXPECT_THAT(CursorsSince(history), ElementsAre(crHourGlass, before))
          << c.why << " from " << before;
    }
  }
}

// Load moves the selected control but leaves its grab handles and the status bar as they were.
TEST_F(LayoutFileTest, LoadDoesNotRePlaceTheGrabHandles) {
  ChooseForm("Form1");
  SelectComponent("Label1");
  struct HandlePlace {
    TControl* parent;
    int left;
    int top;
    bool operator==(const HandlePlace&) const = default;
  };
  const auto places = [&] {
    std::vector<HandlePlace> result;
    for (TPanel* handle : Editor().GrabHandles) {
      result.push_back({handle->Parent(), handle->Left(), handle->Top()});
    }
    return result;
  };
  const std::vector<HandlePlace> before = places();
  const std::string status = Editor().StatusBar1->SimpleText();
  ASSERT_EQ(status, "Label1 is at (16, 32)");

  Layout layout = delivered_;
  Find(layout, "Label1") = {"Label1", fsBold, 12, 60, 90, 50, 20};
  WriteBytes(LayoutPath(), LayoutFileText(layout));
  Load();
  ASSERT_THAT(TakeMessages(), IsEmpty());
  EXPECT_EQ(CurrentLayout(), layout);
  EXPECT_EQ(places(), before);
  EXPECT_EQ(Editor().StatusBar1->SimpleText(), status);

  Save();
  EXPECT_EQ(places(), before);
  EXPECT_EQ(FocusComponent, Form1->Label1);
}

// Files that are not layout files: each gives a clear message and changes nothing.
TEST_F(LayoutFileTest, ALoadOfABadFileSaysWhyAndChangesNothing) {
  const Layout layout = DistinctLayout(1);
  const auto with_button2 = [&](const std::string& record) {
    std::string text = LayoutFileText(layout);
    const std::string old_entry = EntryOf(Find(layout, "Button2"));
    text.replace(text.find(old_entry), old_entry.size(), "Button2=" + record + "\r\n");
    return text;
  };
  const std::string three_megabytes = ThreeMegabytesOf('7');
  struct Case {
    const char* why;
    std::string file;
    std::string message;
  };
  const Case cases[] = {
      {"binary garbage", Garbage(1'000'000, 1), NotAnInteger("")},
      {"NUL bytes only", std::string(100'000, '\0'), NotAnInteger("")},
      // The NUL ends the record, as Windows reads it: the left position is missing.
      {"a NUL byte in a record",
       with_button2("FontStyle,0,FontSize,8\0,Left,1,Top,1,Width,1,Height,1"s), NotAnInteger("")},
      {"a record of 3 MB",
       with_button2("FontStyle,0,FontSize,8,Left,1,Top,1,Width,1,Height," + three_megabytes),
       NotAnInteger(three_megabytes)},
      {"a UTF-16 mark and an odd number of bytes", "\xFF\xFE[\0F\0"s, NotAnInteger("")},
  };
  for (const Case& c : cases) {
    WriteBytes(LayoutPath(), c.file);
    testing::internal::CaptureStderr();  // the full text of a shortened message
    Load();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{BoxText(c.message)}) << c.why;
    EXPECT_EQ(CurrentLayout(), delivered_) << c.why;
    EXPECT_EQ(ReadBytes(LayoutPath()), c.file) << c.why;
    EXPECT_EQ(Screen->Cursor(), crDefault) << c.why;
  }
}

// A record holding a huge bad number (a damaged file): the Load reads the file once and writes
// nothing, the message box shows the conversion error shortened, and standard error gets it
// shortened to a few kilobytes. (bench_files times it: "one record of digits".)
TEST_F(LayoutFileTest, ALoadOfAThreeMegabyteBadNumberReadsTheFileOnceAndShortensTheMessage) {
  const std::string bad_number = ThreeMegabytesOf('7') + "x";
  const Layout layout = DistinctLayout(1);
  std::string text = LayoutFileText(layout);
  const std::string old_entry = EntryOf(Find(layout, "Button2"));
  text.replace(text.find(old_entry), old_entry.size(),
               "Button2=FontStyle,0,FontSize,8,Left," + bad_number + ",Top,1,Width,1,Height,1\r\n");
  WriteBytes(LayoutPath(), text);

  testing::internal::CaptureStderr();
  FileCallLog calls;
  const ProcessIo io = IoOf([&] { Load(); });
  const std::string standard_error = testing::internal::GetCapturedStderr();

  EXPECT_EQ(CallsNamed(calls, "open") + CallsNamed(calls, "openat"), 3u)
      << "its folder and the file looked at, then the file opened to read";
  EXPECT_LE(CallsNamed(calls, "read"), 2u) << "the file, then its end";
  EXPECT_EQ(CallsNamed(calls, "write"), 0u);
  EXPECT_GE(io.read, text.size());
  EXPECT_LE(io.read, text.size() + kIoSlack);
  EXPECT_LE(io.written, kMaxErrorStreamTextSize + kIoSlack) << "standard error only";
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_LE(errors[0].size(), 400u);
  EXPECT_TRUE(errors[0].starts_with("'7777")) << errors[0];
  EXPECT_TRUE(errors[0].ends_with("7x' is not a valid integer value")) << errors[0];
  EXPECT_LE(standard_error.size(), kMaxErrorStreamTextSize + 1);
  EXPECT_TRUE(standard_error.starts_with(errors[0].substr(0, 100))) << standard_error;
  EXPECT_TRUE(standard_error.ends_with("7x' is not a valid integer value\n")) << standard_error;
  EXPECT_EQ(CurrentLayout(), delivered_);
}

TEST_F(LayoutFileTest, ALoadOfInvalidUtf8InARecordShowsTheConversionErrorInValidUtf8) {
  Layout layout = DistinctLayout(1);
  std::string text = LayoutFileText(layout);
  const std::string old_entry = EntryOf(Find(layout, "Button2"));
  text.replace(text.find(old_entry), old_entry.size(),
               "Button2=FontStyle,0,FontSize,\xFF\x80\xC3,Left,1,Top,1,Width,1,Height,1\r\n");
  WriteBytes(LayoutPath(), text);
  Load();
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("'")) << errors[0];
  EXPECT_TRUE(errors[0].ends_with("' is not a valid integer value")) << errors[0];
  EXPECT_GT(errors[0].size(), NotAnInteger("").size()) << "names the text that failed";
  EXPECT_TRUE(IsValidUtf8(errors[0])) << errors[0];
  EXPECT_EQ(CurrentLayout(), delivered_);
  EXPECT_EQ(ReadBytes(LayoutPath()), text);
}

TEST_F(LayoutFileTest, ALoadOfADirectoryInPlaceOfTheFileSaysItCannotReadIt) {
  fs::create_directory(LayoutPath());
  Load();
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Unable to read " + LayoutPath().string()});
  EXPECT_EQ(CurrentLayout(), delivered_);
  EXPECT_TRUE(fs::is_directory(LayoutPath()));
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

// Bytes that are no layout record, around the section Form1 or in place of the whole file, do
// not stop a Load, and a Save keeps every line it does not write, or else refuses and leaves
// the file as it was.
TEST_F(LayoutFileTest, SaveKeepsLinesOfAnyBytes) {
  const Layout layout = DistinctLayout(2);
  const std::string records = LayoutFileText(layout);
  struct Case {
    const char* why;
    std::string file;
    bool has_records;
  };
  const Case cases[] = {
      {"invalid UTF-8 in comments",
       "; caf\xC3\x28\r\n; \xFF\x80\xFE\xA0\r\n" + records + "; \xE3\x81\r\n", true},
      {"NUL bytes in a comment and another section",
       "; a\0b\r\n"s + records + "[Other\0]\r\nkey=\0\0\0\r\n"s, true},
      {"a comment line of 3 MB", "; " + ThreeMegabytesOf('x') + "\r\n" + records, true},
      {"a value of 3 MB in another section",
       records + "[Other]\r\nBig=" + ThreeMegabytesOf('y') + "\r\n", true},
      {"binary garbage in another section", records + "[Garbage]\r\n" + Garbage(100'000, 2), true},
      {"a file of binary garbage", Garbage(100'000, 3), false},
  };
  for (const Case& c : cases) {
    WriteBytes(LayoutPath(), c.file);
    ApplyLayout(delivered_);
    if (c.has_records) {
      Load();
      EXPECT_THAT(TakeMessages(), IsEmpty()) << c.why;
      EXPECT_EQ(CurrentLayout(), layout) << c.why;
    }
    Form1->Button1->SetLeft(1234);
    Save();
    // Refusing to rewrite a file it cannot keep whole would be sound too; changing it is not.
    const std::vector<std::string> errors = TakeErrors();
    if (!errors.empty()) {
      EXPECT_EQ(errors, std::vector<std::string>{"Unable to write to " + LayoutPath().string()})
          << c.why;
      EXPECT_EQ(ReadBytes(LayoutPath()), c.file) << c.why;
      continue;
    }

    const std::vector<std::string> old_lines = SplitLines(c.file);
    const std::vector<std::string> saved = SplitLines(ReadBytes(LayoutPath()));
    ASSERT_GE(saved.size(), old_lines.size()) << c.why;
    for (size_t i = 0; i < old_lines.size(); ++i) {
      if (old_lines[i].starts_with("Button1=")) continue;
      EXPECT_EQ(saved[i], old_lines[i]) << c.why << ", line " << i;
      if (saved[i] != old_lines[i]) break;
    }
    ApplyLayout(delivered_);
    Load();
    EXPECT_EQ(Form1->Button1->Left(), 1234) << c.why;
    EXPECT_THAT(TakeMessages(), IsEmpty()) << c.why;
  }
}

// A file larger than any layout is refused unread, whatever it holds: a sparse file of 8 GB,
// which costs no disk, gives its box without a byte of it read, and neither a Load nor a Save
// changes anything. (bench_files times it: "sparse file of 8 GB".)
TEST_F(LayoutFileTest, AFileLargerThanTheBoundIsRefusedUnread) {
  const std::string reason = ": it is larger than 12 MB, which no layout or language file reaches";
  for (const off_t size : {static_cast<off_t>(kMaxIniFileSize) + 1, off_t{8} << 30}) {
    SCOPED_TRACE(size);
    {
      WriteBytes(LayoutPath(), "");
      ASSERT_EQ(truncate(LayoutPath().c_str(), size), 0);
    }
    ApplyLayout(delivered_);
    Form1->Button1->SetLeft(1234);
    const Layout before = CurrentLayout();

    FileCallLog calls;
    const ProcessIo load_io = IoOf([&] { Load(); });
    EXPECT_EQ(CallsNamed(calls, "read"), 0u);
    EXPECT_LE(load_io.read, kIoSlack);
    EXPECT_EQ(TakeErrors(),
              std::vector<std::string>{"Unable to read " + LayoutPath().string() + reason});
    EXPECT_EQ(CurrentLayout(), before);

    const ProcessIo save_io = IoOf([&] { Save(); });
    EXPECT_EQ(CallsNamed(calls, "read"), 0u);
    EXPECT_EQ(CallsNamed(calls, "write"), 0u);
    EXPECT_LE(save_io.read, kIoSlack);
    EXPECT_EQ(TakeErrors(),
              std::vector<std::string>{"Unable to write to " + LayoutPath().string() + reason});
    EXPECT_EQ(fs::file_size(LayoutPath()), static_cast<std::uintmax_t>(size));
    EXPECT_EQ(Screen->Cursor(), crDefault);
  }
}

// A file that a Save makes just the largest size read loads, and a Save keeps all its lines;
// each reads the file once, and the Save writes it once. The times are printed.
TEST_F(LayoutFileSlowTest, AFileOfTheLargestSizeReadLoadsAndSaves) {
  const Layout layout = DistinctLayout(6);
  Layout expected = layout;
  Find(expected, "Button1").left = 4321;
  const std::string old_entry = EntryOf(Find(layout, "Button1"));
  const std::string new_entry = EntryOf(Find(expected, "Button1"));
  ASSERT_GE(new_entry.size(), old_entry.size());
  const std::size_t size = kMaxIniFileSize - (new_entry.size() - old_entry.size());
  const std::string records = LayoutFileText(layout);
  std::string file = "[Filler]\r\n";
  file.reserve(kMaxIniFileSize);
  const std::string padding(80, 'p');
  for (int i = 0; file.size() + 100 + records.size() < size; ++i) {
    file += "Key" + std::to_string(i) + "=" + padding + "\r\n";
  }
  file += "; " + std::string(size - file.size() - records.size() - 4, 'c') + "\r\n";
  file += records;
  ASSERT_EQ(file.size(), size);
  WriteBytes(LayoutPath(), file);

  const auto start = std::chrono::steady_clock::now();
  const ProcessIo load_io = IoOf([&] { Load(); });
  const auto loaded = std::chrono::steady_clock::now();
  EXPECT_THAT(TakeMessages(), IsEmpty());
  EXPECT_EQ(CurrentLayout(), layout);
  EXPECT_GE(load_io.read, file.size());
  EXPECT_LE(load_io.read, file.size() + kIoSlack);
  EXPECT_LE(load_io.written, kIoSlack);

  Form1->Button1->SetLeft(4321);
  const auto save_start = std::chrono::steady_clock::now();
  const ProcessIo save_io = IoOf([&] { Save(); });
  const auto saved = std::chrono::steady_clock::now();
  EXPECT_THAT(TakeMessages(), IsEmpty());
  // Linear in the file's size: no entry rewrites the whole file.
  EXPECT_LE(save_io.read, file.size() + kIoSlack);
  EXPECT_GE(save_io.written, file.size());
  EXPECT_LE(save_io.written, file.size() + kIoSlack);

  file.replace(file.find(old_entry), old_entry.size(), new_entry);
  EXPECT_EQ(file.size(), kMaxIniFileSize);
  EXPECT_TRUE(ReadBytes(LayoutPath()) == file) << "the saved file differs";

  using std::chrono::duration;
  std::cout << "12 MB layout file: Load " << duration<double>(loaded - start).count() << " s, Save "
            << duration<double>(saved - save_start).count() << " s\n";
}

// A layout file written by hand or by the Windows version of the program: CRLF, other letter
// case in names, blanks around '=', quotes, comments, other sections, duplicates (the first
// counts), Japanese text.
const char* const kWindowsFile =
    "; ComStyle.cs レイアウト\r\n"
    "[Options]\r\n"
    "AutoLoad = 1\r\n"
    "\r\n"
    "[form1]   ; 配置\r\n"
    "  ; the tab control and its pages\r\n"
    "pagecontrol1 = FontStyle,0,FontSize,9,Left,30,Top,290,Width,470,Height,280\r\n"
    "TABSHEET1=FontStyle,0,FontSize,9,Left,4,Top,28,Width,462,Height,248\r\n"
    "  Button1  =  FontStyle,1,FontSize,10,Left,41,Top,41,Width,73,Height,24\r\n"
    "memo1=\"FontStyle,0,FontSize,9,Left,170,Top,40,Width,220,Height,170\"\r\n"
    "TabSheet2 =FontStyle,0,FontSize,9,Left,4,Top,28,Width,462,Height,248\r\n"
    "Button3= FontStyle,2,FontSize,8,Left,150,Top,60,Width,80,Height,26\r\n"
    "button2\t=\tFontStyle,0,FontSize,8,Left,430,Top,10,Width,75,Height,25\r\n"
    "Panel1=FontStyle,0,FontSize,8,Left,440,Top,70,Width,200,Height,210\r\n"
    "label1=FontStyle,3,FontSize,8,Left,-4,Top,-6,Width,41,Height,16\r\n"
    "Label2=FontStyle,0,FontSize,11,Left,16,Top,56,Width,41,Height,16\r\n"
    "; 日本語のラベル\r\n"
    "LABEL3=FontStyle,0,FontSize,8,Left,16,Top,80,Width,41,Height,16\r\n"
    "Label4=FontStyle,0,FontSize,8,Left,16,Top,104,Width,41,Height,16\r\n"
    "Label5=FontStyle,0,FontSize,8,Left,104,Top,32,Width,41,Height,16\r\n"
    "Label6=FontStyle,0,FontSize,8,Left,104,Top,56,Width,41,Height,16\r\n"
    "Label7=FontStyle,0,FontSize,8,Left,104,Top,80,Width,41,Height,16\r\n"
    "Label8=FontStyle,0,FontSize,8,Left,104,Top,104,Width,41,Height,16\r\n"
    "Label9=FontStyle,4,FontSize,12,Left,16,Top,130,Width,50,Height,20   \r\n"
    "Button1=FontStyle,3,FontSize,30,Left,0,Top,0,Width,1,Height,1\r\n"
    "OldButton=FontStyle,0,FontSize,8,Left,1,Top,2,Width,3,Height,4\r\n"
    "\r\n"
    "[ゾーン]\r\n"
    "名前=値\r\n"
    "[FORM1]\r\n"
    "Button2=FontStyle,1,FontSize,20,Left,1,Top,1,Width,1,Height,1\r\n";

Layout WindowsFileLayout() {
  return {
      {"PageControl1", 0, 9, 30, 290, 470, 280},
      {"TabSheet1", 0, 9, 4, 28, 462, 248},
      {"Button1", fsBold, 10, 41, 41, 73, 24},
      {"Memo1", 0, 9, 170, 40, 220, 170},
      {"TabSheet2", 0, 9, 4, 28, 462, 248},
      {"Button3", fsItalic, 8, 150, 60, 80, 26},
      {"Button2", 0, 8, 430, 10, 75, 25},
      {"Panel1", 0, 8, 440, 70, 200, 210},
      {"Label1", fsUnderline, 8, -4, -6, 41, 16},
      {"Label2", 0, 11, 16, 56, 41, 16},
      {"Label3", 0, 8, 16, 80, 41, 16},
      {"Label4", 0, 8, 16, 104, 41, 16},
      {"Label5", 0, 8, 104, 32, 41, 16},
      {"Label6", 0, 8, 104, 56, 41, 16},
      {"Label7", 0, 8, 104, 80, 41, 16},
      {"Label8", 0, 8, 104, 104, 41, 16},
      {"Label9", fsStrikeOut, 12, 16, 130, 50, 20},
  };
}

struct WindowsEncoding {
  const char* name;
  const char* charset;
  std::string mark;

  std::string Encode(std::string_view utf8) const { return mark + Convert(utf8, "UTF-8", charset); }
  std::string Decode(std::string_view bytes) const {
    EXPECT_TRUE(bytes.starts_with(mark));
    return Convert(bytes.substr(mark.size()), charset, "UTF-8");
  }
};

// The key and the value of an entry line, without the blanks around them.
std::pair<std::string, std::string> SplitEntry(std::string_view line) {
  const auto trim = [](std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::string();
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
  };
  const size_t equals = line.find('=');
  return {trim(line.substr(0, equals)), trim(line.substr(equals + 1))};
}

class WindowsLayoutFileTest : public LayoutFileTest,
                              public ::testing::WithParamInterface<WindowsEncoding> {};

TEST_P(WindowsLayoutFileTest, LoadsAndSaveKeepsEveryLineItDoesNotWrite) {
  const std::string original = GetParam().Encode(kWindowsFile);
  WriteBytes(LayoutPath(), original);
  // Label9 keeps its size through its font change, so that only the style changes in the file.
  Form1->Label9->SetAutoSize(false);
  Load();
  EXPECT_THAT(TakeMessages(), IsEmpty());
  EXPECT_EQ(CurrentLayout(), WindowsFileLayout());

  Save();
  EXPECT_THAT(TakeMessages(), IsEmpty());
  EXPECT_EQ(ReadBytes(LayoutPath()), original) << "nothing changed, so nothing is rewritten";

  Form1->Button1->SetLeft(51);
  Form1->Label9->Font().SetStyle(0);
  Save();
  EXPECT_THAT(TakeMessages(), IsEmpty());
  const std::string saved_bytes = ReadBytes(LayoutPath());
  const std::string saved_text = GetParam().Decode(saved_bytes);
  EXPECT_EQ(GetParam().Encode(saved_text), saved_bytes) << "the file keeps its encoding";
  const std::vector<std::string> old_lines = SplitLines(kWindowsFile);
  const std::vector<std::string> saved = SplitLines(saved_text);
  ASSERT_EQ(saved.size(), old_lines.size());
  // The changed entries keep their key's spelling; every other line stays as it was.
  const std::map<size_t, std::pair<std::string, std::string>> changed = {
      {8, {"Button1", "FontStyle,1,FontSize,10,Left,51,Top,41,Width,73,Height,24"}},
      {23, {"Label9", "FontStyle,0,FontSize,12,Left,16,Top,130,Width,50,Height,20"}}};
  for (size_t i = 0; i < saved.size(); ++i) {
    const auto entry = changed.find(i);
    if (entry != changed.end()) {
      EXPECT_EQ(SplitEntry(saved[i]), entry->second) << "line " << i;
    } else {
      EXPECT_EQ(saved[i], old_lines[i]) << "line " << i;
    }
  }

  ApplyLayout(delivered_);
  Load();
  Layout expected = WindowsFileLayout();
  Find(expected, "Button1").left = 51;
  Find(expected, "Label9").style = 0;
  EXPECT_EQ(CurrentLayout(), expected);
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Encodings, WindowsLayoutFileTest,
                         ::testing::Values(WindowsEncoding{"Utf8", "UTF-8", ""},
                                           WindowsEncoding{"ShiftJis", "CP932", ""},
                                           WindowsEncoding{"Utf16", "UTF-16LE", "\xFF\xFE"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
