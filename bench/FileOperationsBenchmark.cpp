// The editor's file operations on a Form1 grown by 1,000 and 10,000 labels, each side by side
// with the same bytes written or read through one plain file stream: the layout file's Save and
// Load, the language file's export and import; and beside QSettings (IniFormat) writing and
// reading the same records: the same sections, keys and values, read back by key. The goals:
// every operation at most 3 times its plain stream, and 10,000 controls at most 12 times 1,000
// (wall-clock time); at 10,000 controls, every operation at most 0.2 times QSettings doing the
// same, and Load and the import at most 20 times their plain stream (processor time); a Load of
// a file no layout is, of any size or content, over within half a second of processor time,
// with its peak memory at most four times the file's size. A summary after the
// usual table gives the ratios and whether each goal is met.
//
// Save and export replace their file through a temporary file that is synced to disk before the
// rename; a plain stream does not sync. The "PlainStreamSynced" rows do the same disk work with
// a plain stream (a new file beside the target, synced, renamed over it), so that the summary
// shows how much of an operation's time that work takes.
//
// A benchmark runs its operation many times in a row, each run finding the caches warm from the
// one before. A user's Load comes after other work instead: the "AfterOtherWork" rows run Load,
// and one plain read of the same file, each after a CacheEvictor has passed, and the summary
// gives that read as the yardstick a user's Load meets.
//
// A Load on screen repaints what it moves: "LayoutLoadOfOtherLayout" and its "OnQt" twin load,
// in turns, the saved layout and the same moved by a pixel, so that every Load moves all 10,000
// controls, headless and on the Qt backend (QtFileProgram); the goal is the Load on Qt at most
// 2 times the Load headless, in processor time.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CacheEvictor.h"
#include "GoalReport.h"
#include "HeadlessProgram.h"
#include "HeapPeak.h"
#include "InstructionCount.h"
#include "QtFileProgram.h"
#include "rtl/IniDocument.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFewerControls = 1000;
constexpr int kMoreControls = 10000;
constexpr double kGoalAgainstPlainStream = 3.0;
constexpr double kGoalMoreAgainstFewer = 12.0;
constexpr double kGoalAgainstQSettings = 0.2;
constexpr double kGoalReadAgainstPlainStream = 20.0;
constexpr int kRunsAfterOtherWork = 20;
constexpr double kGoalOnQtAgainstHeadless = 2.0;

enum class FileKind { Layout, Language };

// Every file of this run: the program's directory and the plain streams' files.
const fs::path& ScratchDirectory() {
  static const fs::path directory = [] {
    fs::path path = fs::temp_directory_path() / ("formtweak-bench-" + std::to_string(::getpid()));
    fs::create_directories(path);
    return path;
  }();
  return directory;
}

std::string ReadWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (!in || size < 0) throw std::runtime_error("cannot read " + path.string());
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  in.read(bytes.data(), size);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return bytes;
}

void WriteWholeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void SyncToDisk(const fs::path& path) {
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  const bool synced = descriptor >= 0 && ::fsync(descriptor) == 0;
  if (descriptor >= 0) ::close(descriptor);
  if (!synced) throw std::runtime_error("cannot sync " + path.string());
}

// One program runs at a time (the form library has one application); a benchmark for another
// number of controls replaces it. Both files are written once at the start, so that Load and
// the import find them and Save works on an existing file, as it does from the second Save on.
std::unique_ptr<HeadlessProgram> running_program;
std::unique_ptr<QtFileProgram> running_qt_program;
std::map<std::pair<FileKind, int>, std::string> written_files;

HeadlessProgram& ProgramWith(int controls) {
  if (!running_program || running_program->AddedLabels() != controls) {
    running_qt_program.reset();
    running_program.reset();
    running_program = std::make_unique<HeadlessProgram>(ScratchDirectory(), controls);
    running_program->SaveLayout();
    running_program->ExportLanguage();
    running_program->ThrowOnError("the first save and export");
    written_files[{FileKind::Layout, controls}] = ReadWholeFile(running_program->LayoutFile());
    written_files[{FileKind::Language, controls}] = ReadWholeFile(running_program->LanguageFile());
  }
  return *running_program;
}

// The same program on Qt; it replaces the headless one.
QtFileProgram& QtProgramWith(int controls) {
  if (!running_qt_program || running_qt_program->AddedLabels() != controls) {
    running_program.reset();
    running_qt_program.reset();
    running_qt_program = std::make_unique<QtFileProgram>(ScratchDirectory(), controls);
  }
  return *running_qt_program;
}

// The bytes the program writes for this many controls.
const std::string& WrittenBytes(FileKind kind, int controls) {
  if (!written_files.contains({kind, controls})) ProgramWith(controls);
  return written_files.at({kind, controls});
}

fs::path PlainStreamFile(FileKind kind) {
  return ScratchDirectory() /
         (kind == FileKind::Layout ? "plain-ComStyle.cs" : "plain-LanguageJ.ini");
}

void SetBytesProcessed(benchmark::State& state, const std::string& bytes) {
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

// Before an iteration, the other work of `evictor`, if any, untimed.
void AfterOtherWork(benchmark::State& state, CacheEvictor* evictor) {
  if (!evictor) return;
  state.PauseTiming();
  evictor->Evict();
  state.ResumeTiming();
}

// Times one of the program's file operations, each after the other work of `evictor` if given.
// The file the program leaves must hold the same bytes as at the start: the controls do not
// change, so neither may the file.
void TimeProgram(benchmark::State& state, FileKind kind, void (HeadlessProgram::*operation)(),
                 CacheEvictor* evictor = nullptr) {
  const int controls = static_cast<int>(state.range(0));
  try {
    HeadlessProgram& program = ProgramWith(controls);
    const std::string& bytes = WrittenBytes(kind, controls);
    for (auto _ : state) {
      AfterOtherWork(state, evictor);
      (program.*operation)();
    }
    program.ThrowOnError("the operation");
    const fs::path file = kind == FileKind::Layout ? program.LayoutFile() : program.LanguageFile();
    if (ReadWholeFile(file) != bytes) throw std::runtime_error(file.string() + " changed");
    SetBytesProcessed(state, bytes);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}

// The layout `bytes` with every control one pixel right of and below its place in it: each
// record's ",Left,<x>,Top,<y>" becomes ",Left,<x + 1>,Top,<y + 1>".
std::string MovedLayout(const std::string& bytes) {
  std::string moved;
  moved.reserve(bytes.size() + bytes.size() / 16);
  const char* copied = bytes.data();
  const char* const end = bytes.data() + bytes.size();
  constexpr std::string_view kFields[] = {",Left,", ",Top,"};
  std::size_t next = bytes.find(kFields[0]);
  while (next != std::string::npos) {
    const char* cursor = bytes.data() + next;
    for (const std::string_view field : kFields) {
      if (!std::string_view(cursor, end).starts_with(field)) {
        throw std::runtime_error("a layout record without Left and Top");
      }
      cursor += field.size();
      int value = 0;
      const std::from_chars_result read = std::from_chars(cursor, end, value);
      moved.append(copied, cursor);
      moved += std::to_string(value + 1);
      copied = cursor = read.ptr;
    }
    next = bytes.find(kFields[0], static_cast<std::size_t>(copied - bytes.data()));
  }
  moved.append(copied, end);
  return moved;
}

// Times a Load that moves every control: the file holds, in turns, the layout the program saved
// and the same moved by a pixel (written untimed before each Load), as a user loads another
// arrangement. Under callgrind the Loads are counted (InstructionCount).
template <typename Program>
void TimeLoadOfOtherLayout(benchmark::State& state, std::string_view name,
                           Program& (*program_with)(int)) {
  const int controls = static_cast<int>(state.range(0));
  try {
    const std::string saved = WrittenBytes(FileKind::Layout, controls);
    const std::string moved = MovedLayout(saved);
    Program& program = program_with(controls);
    InstructionCount count(std::string(name) + "/" + std::to_string(controls));
    bool load_moved = true;
    for (auto _ : state) {
      state.PauseTiming();
      WriteWholeFile(program.LayoutFile(), load_moved ? moved : saved);
      state.ResumeTiming();
      const InstructionCount::Scope counted(&count, 1);
      program.LoadLayout();
      load_moved = !load_moved;
    }
    program.ThrowOnError("the Load");
    SetBytesProcessed(state, saved);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}

template <typename Write>
void TimePlainStream(benchmark::State& state, FileKind kind, Write write,
                     CacheEvictor* evictor = nullptr) {
  try {
    const std::string& bytes = WrittenBytes(kind, static_cast<int>(state.range(0)));
    const fs::path file = PlainStreamFile(kind);
    WriteWholeFile(file, bytes);
    for (auto _ : state) {
      AfterOtherWork(state, evictor);
      write(file, bytes);
    }
    SetBytesProcessed(state, bytes);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}

void WritePlain(const fs::path& file, const std::string& bytes) { WriteWholeFile(file, bytes); }

void WritePlainSynced(const fs::path& file, const std::string& bytes) {
  fs::path replacement = file;
  replacement += ".new";
  WriteWholeFile(replacement, bytes);
  SyncToDisk(replacement);
  fs::rename(replacement, file);
}

void ReadPlain(const fs::path& file, const std::string&) {
  std::string bytes = ReadWholeFile(file);
  benchmark::DoNotOptimize(bytes.data());
}

// One entry of an INI file as the program writes it: section, key and value.
struct IniRecord {
  QString key;  // "section/key", as QSettings names an entry of a section
  QString value;
};

// The entries of a file the program wrote: "[section]" headers and "key=value" lines, with the
// values bare (none of the benchmark's texts needs quotes).
std::vector<IniRecord> RecordsOf(const std::string& bytes) {
  std::vector<IniRecord> records;
  std::string section;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    const std::string_view line(bytes.data() + start, end - start);
    start = end + 2;
    if (line.starts_with('[') && line.ends_with(']')) {
      section = line.substr(1, line.size() - 2);
    } else if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
      const std::string key = section + "/" + std::string(line.substr(0, equals));
      records.push_back({QString::fromStdString(key),
                         QString::fromStdString(std::string(line.substr(equals + 1)))});
    }
  }
  return records;
}

fs::path QSettingsFile(FileKind kind) {
  return ScratchDirectory() /
         (kind == FileKind::Layout ? "qsettings-ComStyle.cs" : "qsettings-LanguageJ.ini");
}

// QSettings keeps the files it has read and reads one again only when its size or time of
// change differs; each timed QSettings reads its file afresh, as each of the program's does.
void MarkChanged(const fs::path& file, bool odd) {
  const timespec times[2] = {{0, UTIME_OMIT}, {odd ? 1000000000 : 1000000001, 0}};
  if (::utimensat(AT_FDCWD, file.c_str(), times, 0) != 0) {
    throw std::runtime_error("cannot touch " + file.string());
  }
}

void WriteQSettings(const fs::path& file, const std::vector<IniRecord>& records) {
  QSettings settings(QString::fromStdString(file.string()), QSettings::IniFormat);
  for (const IniRecord& record : records) settings.setValue(record.key, record.value);
  settings.sync();
  if (settings.status() != QSettings::NoError) throw std::runtime_error("QSettings cannot write");
}

// Reads every record by key, as Load and the import do; false when one does not read back.
bool ReadQSettings(const fs::path& file, const std::vector<IniRecord>& records) {
  const QSettings settings(QString::fromStdString(file.string()), QSettings::IniFormat);
  bool all_read = true;
  for (const IniRecord& record : records) {
    const QString value = settings.value(record.key).toString();
    all_read = all_read && value == record.value;
  }
  return all_read;
}

// Times QSettings writing (or reading) the records of the file the program writes for this
// many controls. The records are turned into QStrings beforehand: only the file work is timed.
void TimeQSettings(benchmark::State& state, FileKind kind, bool write) {
  try {
    const std::string& bytes = WrittenBytes(kind, static_cast<int>(state.range(0)));
    const std::vector<IniRecord> records = RecordsOf(bytes);
    const fs::path file = QSettingsFile(kind);
    WriteQSettings(file, records);
    bool odd = false;
    for (auto _ : state) {
      state.PauseTiming();
      MarkChanged(file, odd = !odd);
      state.ResumeTiming();
      if (write) {
        WriteQSettings(file, records);
      } else if (!ReadQSettings(file, records)) {
        throw std::runtime_error("QSettings read another value");
      }
    }
    SetBytesProcessed(state, bytes);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}

void LayoutSave(benchmark::State& state) {
  TimeProgram(state, FileKind::Layout, &HeadlessProgram::SaveLayout);
}
void LayoutSavePlainStream(benchmark::State& state) {
  TimePlainStream(state, FileKind::Layout, WritePlain);
}
void LayoutSavePlainStreamSynced(benchmark::State& state) {
  TimePlainStream(state, FileKind::Layout, WritePlainSynced);
}
void LayoutSaveQSettings(benchmark::State& state) { TimeQSettings(state, FileKind::Layout, true); }
void LayoutLoad(benchmark::State& state) {
  TimeProgram(state, FileKind::Layout, &HeadlessProgram::LoadLayout);
}
void LayoutLoadPlainStream(benchmark::State& state) {
  TimePlainStream(state, FileKind::Layout, ReadPlain);
}
void LayoutLoadQSettings(benchmark::State& state) { TimeQSettings(state, FileKind::Layout, false); }
void LayoutLoadAfterOtherWork(benchmark::State& state) {
  CacheEvictor evictor;
  TimeProgram(state, FileKind::Layout, &HeadlessProgram::LoadLayout, &evictor);
}
void LayoutLoadPlainStreamAfterOtherWork(benchmark::State& state) {
  CacheEvictor evictor;
  TimePlainStream(state, FileKind::Layout, ReadPlain, &evictor);
}
void LayoutLoadOfOtherLayout(benchmark::State& state) {
  TimeLoadOfOtherLayout(state, "LayoutLoadOfOtherLayout", ProgramWith);
}
void LayoutLoadOfOtherLayoutOnQt(benchmark::State& state) {
  TimeLoadOfOtherLayout(state, "LayoutLoadOfOtherLayoutOnQt", QtProgramWith);
}
void LanguageExport(benchmark::State& state) {
  TimeProgram(state, FileKind::Language, &HeadlessProgram::ExportLanguage);
}
void LanguageExportPlainStream(benchmark::State& state) {
  TimePlainStream(state, FileKind::Language, WritePlain);
}
void LanguageExportPlainStreamSynced(benchmark::State& state) {
  TimePlainStream(state, FileKind::Language, WritePlainSynced);
}
void LanguageExportQSettings(benchmark::State& state) {
  TimeQSettings(state, FileKind::Language, true);
}
void LanguageImport(benchmark::State& state) {
  TimeProgram(state, FileKind::Language, &HeadlessProgram::ImportLanguage);
}
void LanguageImportPlainStream(benchmark::State& state) {
  TimePlainStream(state, FileKind::Language, ReadPlain);
}
void LanguageImportQSettings(benchmark::State& state) {
  TimeQSettings(state, FileKind::Language, false);
}

// Both form sizes, in wall-clock time: the syncs wait on the disk without using the processor.
void ForBothFormSizes(benchmark::internal::Benchmark* family) {
  family->Arg(kFewerControls)->Arg(kMoreControls)->Unit(benchmark::kMillisecond)->UseRealTime();
}

// The same, for a fixed number of runs: the other work before each run takes far longer than
// the run.
void ForBothFormSizesAfterOtherWork(benchmark::internal::Benchmark* family) {
  ForBothFormSizes(family);
  family->Iterations(kRunsAfterOtherWork);
}

BENCHMARK(LayoutSave)->Apply(ForBothFormSizes);
BENCHMARK(LayoutSavePlainStream)->Apply(ForBothFormSizes);
BENCHMARK(LayoutSaveQSettings)->Apply(ForBothFormSizes);
BENCHMARK(LayoutSavePlainStreamSynced)->Apply(ForBothFormSizes);
BENCHMARK(LayoutLoad)->Apply(ForBothFormSizes);
BENCHMARK(LayoutLoadPlainStream)->Apply(ForBothFormSizes);
BENCHMARK(LayoutLoadQSettings)->Apply(ForBothFormSizes);
BENCHMARK(LayoutLoadAfterOtherWork)->Apply(ForBothFormSizesAfterOtherWork);
BENCHMARK(LayoutLoadPlainStreamAfterOtherWork)->Apply(ForBothFormSizesAfterOtherWork);
// The Load on Qt against the same Load headless, at 10,000 controls, in processor time: the
// process's, as Qt may work in threads of its own.
BENCHMARK(LayoutLoadOfOtherLayout)
    ->Arg(kMoreControls)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK(LayoutLoadOfOtherLayoutOnQt)
    ->Arg(kMoreControls)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK(LanguageExport)->Apply(ForBothFormSizes);
BENCHMARK(LanguageExportPlainStream)->Apply(ForBothFormSizes);
BENCHMARK(LanguageExportQSettings)->Apply(ForBothFormSizes);
BENCHMARK(LanguageExportPlainStreamSynced)->Apply(ForBothFormSizes);
BENCHMARK(LanguageImport)->Apply(ForBothFormSizes);
BENCHMARK(LanguageImportPlainStream)->Apply(ForBothFormSizes);
BENCHMARK(LanguageImportQSettings)->Apply(ForBothFormSizes);

// Files no layout is, of the largest size a Load reads or (sparse, costing no disk) far beyond
// it: the goal is the box, or the end of the Load, within half a second of processor time, with
// the memory it takes at its peak at most four times the file's size (see below).
struct HostileFile {
  const char* name;
  std::string (*bytes)();  // the file's bytes; null for the sparse file
};

std::string Repeated(std::string_view piece) {
  std::string bytes;
  bytes.reserve(formlib::kMaxIniFileSize);
  while (bytes.size() + piece.size() <= formlib::kMaxIniFileSize) bytes += piece;
  return bytes;
}

// Lines made by `line` for 0, 1, 2 ... after `head`, as many as the bound holds.
template <typename Line>
std::string Numbered(std::string head, Line line) {
  std::string bytes = std::move(head);
  bytes.reserve(formlib::kMaxIniFileSize);
  for (int i = 0;; ++i) {
    const std::string next = line(std::to_string(i));
    if (bytes.size() + next.size() > formlib::kMaxIniFileSize) return bytes;
    bytes += next;
  }
}

const HostileFile kHostileFiles[] = {
    {"sparse file of 8 GB", nullptr},
    {"code-page lead bytes", [] { return Repeated("\x81"); }},
    {"code-page lead bytes, 100 MB",
     [] {
       std::string bytes;
       bytes.resize(100'000'000, '\x81');
       return bytes;
     }},
    {"one record of digits", [] { return "[Form1]\r\nButton1=" + Repeated("7").substr(20) + "x"; }},
    {"binary garbage",
     [] {
       std::string bytes(formlib::kMaxIniFileSize, '\0');
       std::mt19937 random(7);
       for (char& byte : bytes) byte = static_cast<char>(random());
       return bytes;
     }},
    {"UTF-16 garbage",
     [] {
       std::string bytes(formlib::kMaxIniFileSize, '\0');
       std::mt19937 random(9);
       for (char& byte : bytes) byte = static_cast<char>(random());
       return bytes.replace(0, 2, "\xFF\xFE");
     }},
    {"both UTF-8 and code page", [] { return Repeated("\xD0\xBD"); }},
    {"section headers", [] { return Repeated("[a]\r\n"); }},
    {"distinct sections",
     [] { return Numbered("", [](const std::string& i) { return "[s" + i + "]\n"; }); }},
    {"keys in section Form1",
     [] {
       return Numbered("[Form1]\r\n", [](const std::string& i) { return "k" + i + "=1\r\n"; });
     }},
    {"short keys in section Form1",
     [] { return Numbered("[Form1]\n", [](const std::string& i) { return i + "\n"; }); }},
    {"one key again and again", [] { return "[Form1]\n" + Repeated("a\n").substr(8); }},
    {"keys between blank lines", [] { return "[Form1]\n" + Repeated("a\n\n").substr(8); }},
    {"empty lines", [] { return Repeated("\n"); }},
    {"bare CRs", [] { return Repeated("\r"); }},
    {"keys between bare CRs", [] { return "[Form1]\r" + Repeated("a\r").substr(8); }},
    {"UTF-16 CRs", [] { return "\xFF\xFE" + Repeated(std::string("\r\0", 2)).substr(2); }},
};
constexpr double kGoalHostileFileMilliseconds = 500;
// The file's bytes, kept once, and as much again three times over: what a Load decodes of a
// line in the code page may take three bytes of UTF-8 for each of its bytes (half-width
// katakana), and the index of a file of short keys or sections is that large beside its bytes.
constexpr double kGoalHostilePeakAgainstFile = 4;

void LayoutLoadOfHostileFile(benchmark::State& state) {
  const HostileFile& hostile = kHostileFiles[state.range(0)];
  try {
    HeadlessProgram& program = ProgramWith(kFewerControls);
    std::uintmax_t file_size = std::uintmax_t{8} << 30;
    if (hostile.bytes) {
      const std::string bytes = hostile.bytes();
      file_size = bytes.size();
      WriteWholeFile(program.LayoutFile(), bytes);
    } else {
      WriteWholeFile(program.LayoutFile(), "");
      fs::resize_file(program.LayoutFile(), file_size);
    }
    heap_peak::Mark();
    for (auto _ : state) {
      program.LoadLayout();
      formlib::headless::HeadlessBackend::Installed().TakeShownBoxes();
    }
    state.counters["peak_mb"] = static_cast<double>(heap_peak::PeakSinceMark()) / 1e6;
    state.counters["file_mb"] = static_cast<double>(file_size) / 1e6;
    WriteWholeFile(program.LayoutFile(), WrittenBytes(FileKind::Layout, kFewerControls));
    state.SetLabel(hostile.name);
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}

BENCHMARK(LayoutLoadOfHostileFile)
    ->DenseRange(0, std::size(kHostileFiles) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// The INI document alone, growing: n keys set in one section, or n sections of one key each,
// then the whole document serialized and parsed back. Linear when items_per_second stays level
// from 1,000 to 100,000; a section walked per key would divide it by ten at each step.
void IniDocumentSetKeysInOneSection(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    formlib::IniDocument document = formlib::IniDocument::Parse("[S]\r\nfirst=0\r\n");
    for (int i = 0; i < count; ++i) document.Set("s", "Key" + std::to_string(i), "1");
    benchmark::DoNotOptimize(formlib::IniDocument::Parse(document.Serialize()).Find("S", "key7"));
  }
  state.SetItemsProcessed(state.iterations() * count);
}

void IniDocumentSetSections(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    formlib::IniDocument document;
    for (int i = 0; i < count; ++i) document.Set("Section" + std::to_string(i), "k", "1");
    benchmark::DoNotOptimize(
        formlib::IniDocument::Parse(document.Serialize()).Find("section7", "K"));
  }
  state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(IniDocumentSetKeysInOneSection)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(IniDocumentSetSections)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond);

// An operation and the plain streams and QSettings run it is measured against.
struct Comparison {
  std::string_view operation;
  std::string_view plain_stream;
  std::string_view synced_plain_stream;  // empty where the operation does not sync
  std::string_view qsettings;
};

constexpr Comparison kComparisons[] = {
    {"LayoutSave", "LayoutSavePlainStream", "LayoutSavePlainStreamSynced", "LayoutSaveQSettings"},
    {"LayoutLoad", "LayoutLoadPlainStream", "", "LayoutLoadQSettings"},
    {"LanguageExport", "LanguageExportPlainStream", "LanguageExportPlainStreamSynced",
     "LanguageExportQSettings"},
    {"LanguageImport", "LanguageImportPlainStream", "", "LanguageImportQSettings"},
};

// The operations that read: their goal against the plain stream is in processor time.
constexpr std::string_view kReadingOperations[] = {"LayoutLoad", "LanguageImport"};

// Load and the plain read, each after other work: the read is the yardstick a user's Load meets.
constexpr std::string_view kLoadAfterOtherWork = "LayoutLoadAfterOtherWork";
constexpr std::string_view kReadAfterOtherWork = "LayoutLoadPlainStreamAfterOtherWork";

// A benchmark's time per iteration in milliseconds.
struct Timing {
  double wall = 0;
  double processor = 0;
};

// The console table, then the ratios the goals are about. The goals are about wall-clock time,
// which includes waiting for the disk; processor time is shown beside it because on a busy
// machine it is the steadier of the two.
class GoalReporter : public benchmark::ConsoleReporter {
 public:
  GoalReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const Key key{run.run_name.function_name, std::stoi(run.run_name.args)};
      const Timing timing{run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
      for (const char* counter : {"peak_mb", "file_mb"}) {
        if (const auto found = run.counters.find(counter); found != run.counters.end()) {
          counters_[{key, counter}] = found->second.value;
        }
      }
      if (run.run_type == Run::RT_Iteration) {
        repetitions_[key].push_back(timing);
      } else if (run.aggregate_name == "median") {
        medians_[key] = timing;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    std::ostream& out = GetOutputStream();
    out << Printed("\nAgainst one plain file stream of the same bytes (ms; goal: at most %.0fx)\n",
                   kGoalAgainstPlainStream)
        << Printed("%-16s %8s | %9s %9s %7s %-6s | %9s %9s %7s | %11s %7s\n", "", "", "wall",
                   "plain", "ratio", "goal", "processor", "plain", "ratio", "plain+fsync", "ratio");
    for (const Comparison& comparison : kComparisons) {
      for (int controls : {kFewerControls, kMoreControls}) PrintRatio(out, comparison, controls);
    }
    out << "\nLoad against one plain read of the file, each after other work that leaves the\n"
           "caches cold (ms); last, Load in a row, as above, against that read (processor)\n"
        << Printed("%-16s %8s | %9s %9s %7s | %9s %9s %7s | %9s %7s\n", "", "", "wall", "read",
                   "ratio", "processor", "read", "ratio", "in a row", "ratio");
    for (int controls : {kFewerControls, kMoreControls}) PrintAfterOtherWork(out, controls);
    out << Printed("\n%d controls against %d (goal: at most %.0fx)\n", kMoreControls,
                   kFewerControls, kGoalMoreAgainstFewer)
        << Printed("%-16s | %7s %-6s | %9s\n", "", "wall", "goal", "processor");
    for (const Comparison& comparison : kComparisons) PrintGrowth(out, comparison.operation);
    out << Printed(
               "\n%d controls, processor time (ms): against QSettings (IniFormat) doing the "
               "same records (goal: at most %.1fx), reading against the plain stream (goal: "
               "at most %.0fx)\n",
               kMoreControls, kGoalAgainstQSettings, kGoalReadAgainstPlainStream)
        << Printed("%-16s | %9s %9s %7s %-6s | %9s %7s %-6s\n", "", "processor", "QSettings",
                   "ratio", "goal", "plain", "ratio", "goal");
    for (const Comparison& comparison : kComparisons) PrintProcessorGoals(out, comparison);
    out << Printed(
               "\nLoad of a file no layout is, to its box (ms; goal: at most %.0f of processor "
               "time), and the memory it takes at its peak (MB, and times the file's size; "
               "goal: at most %.0fx)\n",
               kGoalHostileFileMilliseconds, kGoalHostilePeakAgainstFile)
        << Printed("%-28s | %9s %9s %7s %-6s | %9s | %8s %8s %7s %-6s\n", "", "processor", "goal",
                   "ratio", "", "wall", "file", "peak", "ratio", "");
    for (std::size_t index = 0; index < std::size(kHostileFiles); ++index) {
      const Key key{"LayoutLoadOfHostileFile", static_cast<int>(index)};
      const std::optional<Timing> timing = Measured(key.first, key.second);
      if (!timing) continue;
      const double ratio = timing->processor / kGoalHostileFileMilliseconds;
      const double file = counters_[{key, "file_mb"}];
      const double peak = counters_[{key, "peak_mb"}];
      out << Printed("%-28s | %9.1f %9.0f %7.2f %-6s | %9.1f | %8.1f %8.1f %7.2f %-6s\n",
                     kHostileFiles[index].name, timing->processor, kGoalHostileFileMilliseconds,
                     ratio, Verdict(ratio, 1.0), timing->wall, file, peak, peak / file,
                     Verdict(peak / file, kGoalHostilePeakAgainstFile));
    }
    PrintLoadOnQt(out);
    out.flush();
  }

 private:
  using Key = std::pair<std::string, int>;

  // The median aggregate when the run was repeated and reported only that, else the median of
  // the repetitions.
  std::optional<Timing> Measured(std::string_view function, int controls) const {
    const Key key{std::string(function), controls};
    if (const auto median = medians_.find(key); median != medians_.end()) return median->second;
    const auto found = repetitions_.find(key);
    if (found == repetitions_.end() || found->second.empty()) return std::nullopt;
    std::vector<double> wall;
    std::vector<double> processor;
    for (const Timing& timing : found->second) {
      wall.push_back(timing.wall);
      processor.push_back(timing.processor);
    }
    return Timing{MedianOf(std::move(wall)), MedianOf(std::move(processor))};
  }

  void PrintRatio(std::ostream& out, const Comparison& comparison, int controls) const {
    const std::optional<Timing> operation = Measured(comparison.operation, controls);
    const std::optional<Timing> plain = Measured(comparison.plain_stream, controls);
    if (!operation || !plain) return;
    const double ratio = operation->wall / plain->wall;
    out << Printed("%-16s %8d | %9.3f %9.3f %7.2f %-6s | %9.3f %9.3f %7.2f |",
                   std::string(comparison.operation).c_str(), controls, operation->wall,
                   plain->wall, ratio, Verdict(ratio, kGoalAgainstPlainStream),
                   operation->processor, plain->processor, operation->processor / plain->processor);
    if (const std::optional<Timing> synced = Measured(comparison.synced_plain_stream, controls)) {
      out << Printed(" %11.3f %7.2f", synced->wall, operation->wall / synced->wall);
    }
    out << "\n";
  }

  void PrintAfterOtherWork(std::ostream& out, int controls) const {
    const std::optional<Timing> load = Measured(kLoadAfterOtherWork, controls);
    const std::optional<Timing> read = Measured(kReadAfterOtherWork, controls);
    const std::optional<Timing> in_a_row = Measured("LayoutLoad", controls);
    if (!load || !read || !in_a_row) return;
    out << Printed("%-16s %8d | %9.3f %9.3f %7.2f | %9.3f %9.3f %7.2f | %9.3f %7.2f\n",
                   "LayoutLoad", controls, load->wall, read->wall, load->wall / read->wall,
                   load->processor, read->processor, load->processor / read->processor,
                   in_a_row->processor, in_a_row->processor / read->processor);
  }

  void PrintProcessorGoals(std::ostream& out, const Comparison& comparison) const {
    const std::optional<Timing> operation = Measured(comparison.operation, kMoreControls);
    const std::optional<Timing> qsettings = Measured(comparison.qsettings, kMoreControls);
    const std::optional<Timing> plain = Measured(comparison.plain_stream, kMoreControls);
    if (!operation || !qsettings || !plain) return;
    const double against_qsettings = operation->processor / qsettings->processor;
    const double against_plain = operation->processor / plain->processor;
    out << Printed(
        "%-16s | %9.3f %9.3f %7.3f %-6s | %9.3f %7.2f", std::string(comparison.operation).c_str(),
        operation->processor, qsettings->processor, against_qsettings,
        Verdict(against_qsettings, kGoalAgainstQSettings), plain->processor, against_plain);
    if (std::ranges::find(kReadingOperations, comparison.operation) !=
        std::end(kReadingOperations)) {
      out << " " << Verdict(against_plain, kGoalReadAgainstPlainStream);
    }
    out << "\n";
  }

  // The Load that moves every control, on Qt against headless.
  void PrintLoadOnQt(std::ostream& out) const {
    const std::optional<Timing> on_qt = Measured("LayoutLoadOfOtherLayoutOnQt", kMoreControls);
    const std::optional<Timing> headless = Measured("LayoutLoadOfOtherLayout", kMoreControls);
    if (!on_qt || !headless) return;
    const double ratio = on_qt->processor / headless->processor;
    out << Printed(
               "\nLoad moving all %d controls, processor time (ms): on Qt (%s) against "
               "headless (goal: at most %.0fx)\n",
               kMoreControls, qPrintable(QGuiApplication::platformName()), kGoalOnQtAgainstHeadless)
        << Printed("%-16s | %9.3f %9.3f %7.2f %-6s\n", "LayoutLoad", on_qt->processor,
                   headless->processor, ratio, Verdict(ratio, kGoalOnQtAgainstHeadless));
  }

  void PrintGrowth(std::ostream& out, std::string_view function) const {
    const std::optional<Timing> fewer = Measured(function, kFewerControls);
    const std::optional<Timing> more = Measured(function, kMoreControls);
    if (!fewer || !more) return;
    const double ratio = more->wall / fewer->wall;
    out << Printed("%-16s | %7.2f %-6s | %9.2f\n", std::string(function).c_str(), ratio,
                   Verdict(ratio, kGoalMoreAgainstFewer), more->processor / fewer->processor);
  }

  std::map<Key, std::vector<Timing>> repetitions_;
  std::map<Key, Timing> medians_;
  std::map<std::pair<Key, std::string>, double> counters_;  // a run's counter by its name
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  GoalReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  running_program.reset();
  running_qt_program.reset();
  std::error_code ignored;
  fs::remove_all(ScratchDirectory(), ignored);
  return 0;
}
