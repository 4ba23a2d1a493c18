// The console runner as a whole process: arguments, input bytes, the two
// output streams and the exit status.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/Cp1251.h"

namespace {

namespace fs = std::filesystem;

// Starts the console runner as a separate process, catches its two output streams in files and
// compares them, with the exit status, against expected text. The Cli fixture makes a scratch
// folder before a test and removes it afterwards; in between, Project puts a worksheet there and
// Run builds a shell command, waits for it and gathers an Outcome. Tests that need a pipe, a
// redirection of a group or a terminal start the runner themselves, with the same folder and
// helpers. Later runs in a test overwrite the same capture files, so an Outcome holds their
// contents, not their paths.
struct Outcome {
    // The exit status as the waited-for process gave it, or -1 when that process did not end by
    // exiting.
    int status;
    std::string out; // UTF-8
    std::string err; // UTF-8
};

// A file that cannot be opened gives an empty string, so a missing file and an empty one look
// alike to the tests.
std::string ReadFile(const fs::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

// The stream is a temporary, destroyed at the end of the statement; that flushes and closes the
// file before a command can read it. A file of the same name is replaced.
void WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Makes one shell word of any text. Inside single quotes just the quote itself is special, so each
// one closes the quoting, adds an escaped quote and opens it again: a'b becomes 'a'\''b'.
std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

class Cli : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. Tests within one process get the same name one after another, which works
        // because TearDown removes the folder in between.
        folder = fs::temp_directory_path() / ("mirvalto-cli-test-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Runs the runner in the test's folder with `arguments` (shell words) and
    // `input` (bytes) on its standard input, under the environment settings
    // `environment`, after the shell commands `limits`.
    Outcome Run(const std::string& arguments, const std::string& input = "", const std::string& environment = "LC_ALL=C",
                const std::string& limits = "")
    {
        // Written even when `input` is empty: the command redirects from this file, and the shell
        // would not start the runner if it did not exist. An empty file gives the runner an end of
        // input at once.
        WriteFile(folder / "stdin", input);
        // The input before the arguments, so that a redirection among them takes its place.
        const std::string command = "cd " + Quoted(folder) + " && " + limits + " env " + environment + " " + Quoted(MIRVALTO_CLI)
                                    + " < " + Quoted(folder / "stdin") + " " + arguments + " > " + Quoted(folder / "stdout")
                                    + " 2> " + Quoted(folder / "stderr");
        // `limits` stands right before `env` with no separator added. "ulimit -v 400000;" brings
        // its own semicolon and so binds the shell and what it starts, while "/usr/bin/time ..."
        // has none and takes `env` with the runner as the command to measure.
        const int raw = std::system(command.c_str());
        // The shell has waited for the runner by now, so both capture files are complete when they
        // are read.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(folder / "stdout"), ReadFile(folder / "stderr")};
    }

    // A project file in the test's folder holding `bytes`, named as the runner sees it.
    std::string Project(const std::string& bytes, const std::string& name = "sheet.mv")
    {
        // With the default name, each call replaces the sheet of the call before, so in a loop the
        // file must be run before the next one is made.
        WriteFile(folder / name, bytes);
        // The bare name is enough because Run changes to the folder first, and it keeps the
        // folder's varying path out of the expected messages, which begin with "sheet.mv:".
        return Quoted(name);
    }

    // The environment settings of a Russian UTF-8 locale built in the test's
    // folder, or nothing when this machine cannot build one.
    std::string RussianLocale()
    {
        // The slash in the output path makes localedef write the locale there instead of into the
        // system's locale archive, so no special rights are needed.
        const std::string build = "localedef -i ru_RU -f UTF-8 " + Quoted(folder / "ru_RU.UTF-8") + " > /dev/null 2>&1";
        if (std::system(build.c_str()) != 0)
            return "";
        // Two settings in one string: Run puts it unquoted after `env`, which then sees two
        // assignments. LOCPATH tells the C library where to look for the locale, and LC_ALL
        // overrides the other locale variables.
        return "LOCPATH=" + Quoted(folder) + " LC_ALL=ru_RU.UTF-8";
    }

    fs::path folder;
};

// Names are printed in capitals and matched without regard to case: `z = y` gives the row Z with
// the value of Y. X squared is 2, so Y is 3 and is printed with no fraction.
TEST_F(Cli, PrintsTheResultsTableAndTheLog)
{
    const Outcome outcome = Run(Project("X = 2*sin(PI/4); Y = X^2 + 1; z = y"));
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "X\t1.41421356237309\nY\t3\nZ\t3\n");
    EXPECT_EQ(outcome.err, "Анализ завершен успешно!\n");
}

// Status 1 stands for problems in the text, 2 for a failure while calculating, 0 for success.
// After a failure no table is printed, not even for the X = 1 before the division by zero. An
// expression without an assignment succeeds but adds no row.
TEST_F(Cli, ReportsEachOutcomeByItsStatus)
{
    struct Case {
        const char* name;
        std::string input; // Windows-1251
        int status;
        std::string out;
        std::string err;
    };
    const std::vector<Case> cases = {
        {"translation problems", "X = 3a + sin 2; Z = (1", 1, "",
         "sheet.mv:1:5: Ошибка в позициях 5 - 6\nsheet.mv:1:14: Пропущена скобка после функции в позиции 14\n"
         "sheet.mv:1:14: В позиции 14 должен быть разделитель\nЛишняя открытая скобка\n"},
        {"empty text", "", 1, "", "Не введено никакого текста\n"},
        {"evaluation failure", "X = 1; Y = 1/0", 2, "", "Ошибка во время вычислений.\n"},
        {"no variables of its own", "PI*2; E", 0, "", "Анализ завершен успешно!\n"},
        {"empty program", ";", 0, "", "Анализ завершен успешно!\n"},
        {"Windows-1251 names", "X\xC6 = 1; \xC6", 1, "", "sheet.mv:1:9: Непонятный символ в позиции 9\n"},
        {"Windows-1251 output", "X\xC6\xE0\xB9 = 1", 0, "XЖа№\t1\n", "Анализ завершен успешно!\n"},
        {"lone LF counts as CR LF", "X = 1\n#", 1, "", "sheet.mv:2:1: Непонятный символ в позиции 8\n"},
        {"lone CR counts as CR LF", "X = 1\r#", 1, "", "sheet.mv:2:1: Непонятный символ в позиции 8\n"},
        {"CR LF stays", "X = 1\r\n#", 1, "", "sheet.mv:2:1: Непонятный символ в позиции 8\n"},
        {"LF ends a number", "X = 1\nY", 1, "", "sheet.mv:2:1: В позиции 8 должен быть разделитель\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = Run(Project(c.input));
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.err, c.err);
    }
}

TEST_F(Cli, LongLogKeepsEveryLineInOrder)
{
    // Each '#' is a problem of its own, so the number of log lines must equal the number of
    // characters.
    const int count = 200000; // several megabytes of log, written in blocks
    const Outcome outcome = Run(Project(std::string(count, '#')));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), count);
    const std::string last = "sheet.mv:1:" + std::to_string(count) + ": Непонятный символ в позиции " + std::to_string(count) + "\n";
    EXPECT_EQ(outcome.err.substr(outcome.err.size() - last.size()), last);
    // Looks at a joint in the middle of the log: message 100001 must follow 100000 directly, so a
    // block lost or swapped there would show even if the count and the last line were right.
    EXPECT_NE(outcome.err.find("позиции 100000\nsheet.mv:1:100001: Непонятный символ в позиции 100001\n"), std::string::npos);
}

// 1e400 is beyond the range of a double. The literal takes positions 12 to 16, counting the 'X' at
// 8. The run ends with status 3, and the row for A is not printed although its statement is
// correct.
TEST_F(Cli, LiteralOverflowIsOneLineWithPositions)
{
    const Outcome outcome = Run(Project("A = 1; X = 1e400"));
    EXPECT_EQ(outcome.status, 3);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    EXPECT_NE(outcome.err.find("12 - 16"), std::string::npos) << outcome.err;
}

// Running out of memory while reading the input or while running it ends
// the same way: one line, status 3.
TEST_F(Cli, RunningOutOfMemoryIsOneClearLine)
{
#ifdef MIRVALTO_SANITIZED
    GTEST_SKIP() << "the sanitizers' shadow memory does not fit under an address-space limit";
#endif
    struct Case {
        const char* name;
        std::string arguments;
        std::string input;
        std::string err;
    };
    // The beginning is the same wherever the memory ran out; the cases differ in the input that
    // the message names.
    const std::string outOfMemory = "mirvalto-cli: недостаточно памяти для рабочего листа: ";
    const std::vector<Case> cases = {
        // Twenty million unrecognised characters want about 2 GB of messages.
        {"while translating", Project(std::string(20000000, '#')), "", outOfMemory + "файл «sheet.mv»\n"},
        {"while reading an endless file", "/dev/zero", "", outOfMemory + "файл «/dev/zero»\n"},
        {"while reading an endless standard input", "- < /dev/zero", "", outOfMemory + "стандартный ввод\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The limit is about 400 MB of address space, counted in KiB. It is set in the shell that
        // Run starts, so the test process itself is not bound by it. /dev/zero has no end, so in
        // those cases the limit is what stops the reading.
        const Outcome outcome = Run(c.arguments, c.input, "LC_ALL=C", "ulimit -v 400000;");
        EXPECT_EQ(outcome.status, 3);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, c.err);
    }
}

// A file longer than any worksheet the engine can hold in the encoding it
// is read in is refused from its size, before a byte of it is read.
TEST_F(Cli, InputBeyondTheEnginesLimitIsRefusedUnread)
{
    struct Case {
        const char* options;
        std::uintmax_t bytes;
    };
    // Must agree with the number spelled out in the expected message below. The type is wide
    // because three times this value does not fit in 32 bits.
    const std::uintmax_t longest = 2147483645;
    // In Windows-1251 a byte is a character, so one byte over the limit is already too long. A
    // character of that code page takes up to three bytes in UTF-8 (№ does), so a UTF-8 file is
    // certain to be too long from its size alone only beyond three times the limit.
    const Case cases[] = {
        {"", longest + 1},
        {"--encoding=windows-1251", longest + 1},
        {"--encoding=utf-8", 3 * longest + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // Empties the file left by the previous case, so that the resizing below again extends an
        // empty file and leaves a hole instead of data.
        const std::string sheet = Project("");
        fs::resize_file(folder / "sheet.mv", c.bytes); // sparse: it takes no room on the disk
        // Read, the file would be refused by the engine, in other words.
        const Outcome outcome = Run(std::string(c.options) + " " + sheet);
        EXPECT_EQ(outcome.status, 3);
        EXPECT_EQ(outcome.err, "mirvalto-cli: не удалось прочитать файл «sheet.mv»: в рабочем листе может быть не больше "
                               "2147483645 символов\n");
    }
}

// Huge and hostile worksheets end as results or messages, and the runner's
// peak memory stays within four times the text beyond what it needs to start.
TEST_F(Cli, HugeWorksheetsStayWithinFourTimesTheirSize)
{
    struct Case {
        const char* name;
        std::string text;
        int status;
        std::string expected; // a piece of the output or, with problems, of the log
        bool sanitized;       // run under the sanitizers too
    };
    std::string statements; // about 100 MB over 10^5 names
    // A little more than the 100 MiB at which the loop stops, so the string does not have to be
    // moved while it grows.
    statements.reserve(105u << 20);
    // The size ends the loop, not the count. Names repeat after 100000 statements, so each
    // variable is assigned again and again while the table keeps one row for it. The comma in
    // "0,5" fits the separator option that the runs below pass.
    for (int n = 0; statements.size() < (100u << 20); ++n)
        statements += "V" + std::to_string(n % 100000) + " = " + std::to_string(n) + " + 0,5;\r\n";
    // Each added term is 9 characters long and, with Y = 2, worth 0.5, which binary numbers hold
    // exactly, so the long sum has no rounding error. From 12 characters the loop adds 1111110
    // terms, reaching 10000002 characters, and X is 555555.
    std::string line = "Y = 2; X = 0"; // one line of 10^7 characters
    int terms = 0;
    for (; line.size() < 10000000; ++terms)
        line += " + 0,25*Y";
    // In the third case a space and '#' follow the line, so the problem stands at the line's size
    // plus 2, which is 10000004.
    const std::vector<Case> cases = {
        {"10^5 names in 100 MB", std::move(statements), 0, "V99999\t", false},
        {"a line of 10^7 characters", line, 0, "X\t" + std::to_string(terms / 2) + (terms % 2 ? ",5" : ""), true},
        {"a problem at its end", line + " #", 1, "Непонятный символ в позиции " + std::to_string(line.size() + 2), true},
        {"10^6 nested (", std::string(1000000, '('), 1, "Лишняя открытая скобка", true},
        {"10^7 NUL bytes", std::string(10000000, '\0'), 1, "Не введено никакого текста", true},
    };
    // Runs one text and returns its peak resident memory in KiB, which is what %M reports; the
    // runner's own results go to `outcome`. With -o the report goes to a file of its own and does
    // not mix with the runner's log.
    const auto peakKiB = [&](const std::string& text, Outcome& outcome) {
        const std::string sheet = Project(text);
        outcome = Run("--decimal-separator=, " + sheet, "", "LC_ALL=C", "/usr/bin/time -f %M -o " + Quoted(folder / "peak"));
        // After "Command exited with non-zero status N", when it did.
        const std::string report = ReadFile(folder / "peak");
        // Takes the last line of the report. The search starts before the final newline: in
        // "...status 1\n5120\n" it finds the break before 5120. With just "5120\n" it finds none,
        // and npos + 1 wraps to 0, the start of the text.
        return std::stol(report.substr(report.rfind('\n', report.size() - 2) + 1));
    };
    // Filled anew by each call of peakKiB. The first call runs an empty sheet, and its peak is
    // what the runner needs merely to start.
    Outcome outcome;
    // The peaks are weighed only without the sanitizers, whose shadow memory swamps them.
    [[maybe_unused]] const long startKiB = peakKiB("", outcome);
    for (const Case& sheet : cases) {
        SCOPED_TRACE(sheet.name);
#ifdef MIRVALTO_SANITIZED
        if (!sheet.sanitized)
            continue;
#endif
        [[maybe_unused]] const long peak = peakKiB(sheet.text, outcome);
        EXPECT_EQ(outcome.status, sheet.status) << outcome.err.substr(0, 200);
        // Results appear on standard output only on success; with problems the piece to look for
        // is in the log.
        const std::string& shown = sheet.status == 0 ? outcome.out : outcome.err;
        EXPECT_NE(shown.find(sheet.expected), std::string::npos) << shown.substr(0, 200);
#ifndef MIRVALTO_SANITIZED
        // The 100 MiB sheet is 102400 KiB, so it may add 409600 KiB to the starting peak; the
        // million brackets, 976 KiB, may add 3904.
        EXPECT_LE(peak - startKiB, 4 * static_cast<long>(sheet.text.size() / 1024)) << "KiB at peak: " << peak;
#endif
    }
}

// The message repeats the file name as it was given, here a full path. The reasons are in English
// because Run sets the C locale by default.
TEST_F(Cli, UnreadableFileNamesItselfAndTheReason)
{
    const fs::path missing = folder / "missing.mv";
    Outcome outcome = Run(Quoted(missing));
    EXPECT_EQ(outcome.status, 3);
    EXPECT_NE(outcome.err.find(missing.string()), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("No such file or directory"), std::string::npos) << outcome.err;

    // On Linux a directory can be opened for reading and fails at the first read, so this reason
    // comes from a later step than that of a missing file.
    outcome = Run(Quoted(folder));
    EXPECT_EQ(outcome.status, 3);
    EXPECT_NE(outcome.err.find("Is a directory"), std::string::npos) << outcome.err;
}

// No file argument and "-" must mean the same thing.
TEST_F(Cli, ReadsStandardInput)
{
    for (const char* arguments : {"", "-"}) {
        SCOPED_TRACE(arguments);
        const Outcome outcome = Run(arguments, "A = 6*7");
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.out, "A\t42\n");
    }
}

// A pipe hands over the worksheet in many reads, and the runner's buffer
// grows between them; its lone LF line breaks become CR LF, which the
// positions of messages count.
TEST_F(Cli, ReadsAPipeInManyReads)
{
    // The sheet and the table expected from it are built side by side: "V7 = 7 + 0.5;" gives the
    // row V7 with 7.5.
    std::string sheet;
    std::string table;
    const int lines = 30000; // about 600 KB
    for (int n = 0; n < lines; ++n) {
        sheet += "V" + std::to_string(n) + " = " + std::to_string(n) + " + 0.5;\n";
        table += "V" + std::to_string(n) + "\t" + std::to_string(n) + ".5\n";
    }
    // The last statement has neither a semicolon nor a line break, and its name has a letter
    // beyond ASCII, so the very end of the input must arrive whole and be converted for the UTF-8
    // table.
    sheet += "X\xC6 = 1";
    table += "XЖ\t1\n";
    // Run gives the runner a regular file as standard input, so a real pipe needs its own command.
    // The shell reports the status of a pipeline's last command, which is the runner here. There
    // is no change of folder, hence the full paths.
    const auto runPiped = [&](const std::string& input) {
        WriteFile(folder / "piped", input);
        const std::string command = "cat " + Quoted(folder / "piped") + " | env LC_ALL=C " + Quoted(MIRVALTO_CLI) + " - > "
                                    + Quoted(folder / "stdout") + " 2> " + Quoted(folder / "stderr");
        const int raw = std::system(command.c_str());
        return Outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(folder / "stdout"), ReadFile(folder / "stderr")};
    };
    Outcome outcome = runPiped(sheet);
    EXPECT_EQ(outcome.status, 0) << outcome.err.substr(0, 200);
    EXPECT_EQ(outcome.out, table);

    // The '#' after one more LF: every LF before it has become two characters.
    outcome = runPiped(sheet + "\n#");
    EXPECT_EQ(outcome.status, 1);
    // The sheet, the added LF, one extra character for each of the lines + 1 breaks, and the '#'
    // itself. With one line the sheet would have 20 characters and the position would be 20 + 1 +
    // 2 + 1 = 24.
    const std::size_t position = sheet.size() + 1 + (lines + 1) + 1;
    EXPECT_NE(outcome.err.find("Непонятный символ в позиции " + std::to_string(position) + "\n"), std::string::npos)
        << outcome.err;
}

TEST_F(Cli, DecimalSeparatorFromTheOptionOrTheLocale)
{
    const std::string sheet = Project("X = 2,5; Y = X/2");
    Outcome outcome = Run("--decimal-separator=, " + sheet);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "X\t2,5\nY\t1,25\n");

    // With '.' as the separator, "2,5" is no number, and the message spans its three characters, 5
    // to 7.
    outcome = Run("--decimal-separator=. " + sheet);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "sheet.mv:1:5: Ошибка в позициях 5 - 7\n");

    outcome = Run(sheet, "", "LC_ALL=C");
    EXPECT_EQ(outcome.status, 1) << "the C locale reads '.'";

    // A locale whose decimal separator is ','.
    const std::string russian = RussianLocale();
    if (russian.empty())
        GTEST_SKIP() << "localedef cannot build ru_RU.UTF-8 here";
    // The same file that failed in the C locale is now read with a comma, and the table is written
    // with one too.
    outcome = Run(sheet, "", russian);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "X\t2,5\nY\t1,25\n");
    // Project replaces sheet.mv here. The option governs the output as well as the reading: the
    // result has a point although the locale has a comma.
    outcome = Run("--decimal-separator=. " + Project("X = 0.5"), "", russian);
    EXPECT_EQ(outcome.out, "X\t0.5\n") << "the option wins over the locale";
}

TEST_F(Cli, OptionsInEachForm)
{
    struct Case {
        const char* arguments;
        int status;
        std::string out;
        std::string err; // exactly; for --help the start of out is checked instead
    };
    // The two files stay in place for the whole table of cases; the second has a name that looks
    // like options, so it can be given only after "--".
    Project("X = 2,5", "comma.mv");
    Project("X = 1", "-dash.mv");
    const std::string help = "Использование: mirvalto-cli [ПАРАМЕТР]... [ФАЙЛ]\n";
    const std::string version = "mirvalto-cli (Mirvalto) 1.0.0\n"
                                "Copyright (C) 2026 The Mirvalto developers\n"
                                "Лицензия MIT: <https://opensource.org/licenses/MIT>.\n"
                                "Это свободная программа: её можно изменять и распространять.\n"
                                "НИКАКИХ ГАРАНТИЙ не предоставляется в той мере, в какой это допускает закон.\n";
    const std::string success = "Анализ завершен успешно!\n";
    // The value may be joined by '=' or be the next word, options may follow the file, and the
    // encoding's name is accepted in either case of letters. -q drops the success line but not the
    // messages about problems. A request for help or the version is answered without running a
    // sheet.
    const std::vector<Case> cases = {
        {"-h", 0, help, ""},
        {"--help", 0, help, ""},
        {"--help comma.mv", 0, help, ""},
        {"-V", 0, version, ""},
        {"--version", 0, version, ""},
        {"--decimal-separator=, comma.mv", 0, "X\t2,5\n", success},
        {"--decimal-separator , comma.mv", 0, "X\t2,5\n", success},
        {"comma.mv --decimal-separator ,", 0, "X\t2,5\n", success},
        {"-q --decimal-separator=, comma.mv", 0, "X\t2,5\n", ""},
        {"--quiet --decimal-separator=, comma.mv", 0, "X\t2,5\n", ""},
        {"-q --decimal-separator=. comma.mv", 1, "", "comma.mv:1:5: Ошибка в позициях 5 - 7\n"},
        {"-- -dash.mv", 0, "X\t1\n", success},
        {"--encoding=utf-8 comma.mv --decimal-separator=,", 0, "X\t2,5\n", success},
        {"--encoding=Windows-1251 -q --decimal-separator=, comma.mv", 0, "X\t2,5\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.status, c.status);
        // Help is compared by its first line and its ending only, so the list of options between
        // them can change without touching this test.
        if (c.out == help) {
            EXPECT_EQ(outcome.out.substr(0, help.size()), help);
            EXPECT_TRUE(outcome.out.ends_with("\n\nОб ошибках сообщайте по адресу <mirvalto@example.org>.\n")) << outcome.out;
        } else
            EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.err, c.err);
    }
}

TEST_F(Cli, UsageErrorsNameTheProblem)
{
    struct Case {
        const char* arguments;
        std::string problem;
    };
    Project("X = 1");
    // Short options can be joined: in "-qx" the q is accepted and x is named as the wrong one. For
    // the same reason "-dash.mv" is read as a row of letters that fails at d. "--" ends the
    // options but does not allow a second file.
    const std::vector<Case> cases = {
        {"--decimal-separator=x sheet.mv", "разделитель дробной части должен быть «.» или «,», а не «x»"},
        {"--decimal-separator= sheet.mv", "разделитель дробной части должен быть «.» или «,», а не «»"},
        {"--decimal-separator=.. sheet.mv", "разделитель дробной части должен быть «.» или «,», а не «..»"},
        {"sheet.mv --decimal-separator", "параметру «--decimal-separator» нужно значение"},
        {"--encoding=koi8-r sheet.mv", "кодировка должна быть windows-1251 или utf-8, а не «koi8-r»"},
        {"--bogus sheet.mv", "неверный параметр «--bogus»"},
        {"--quiet=yes sheet.mv", "неверный параметр «--quiet=yes»"},
        {"-x sheet.mv", "неверный параметр «-x»"},
        {"-qx sheet.mv", "неверный параметр «-x»"},
        {"-dash.mv", "неверный параметр «-d»"},
        {"sheet.mv sheet.mv", "можно указать только один файл"},
        {"sheet.mv -- sheet.mv", "можно указать только один файл"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome outcome = Run(c.arguments);
        // Differs from the statuses 0 to 3 of the runs that took up a worksheet, so a script can
        // tell a wrong command line from a problem in a sheet.
        EXPECT_EQ(outcome.status, 64);
        EXPECT_EQ(outcome.out, "");
        // Three lines: the problem, the usage line and a pointer to --help.
        EXPECT_EQ(outcome.err, "mirvalto-cli: " + c.problem
                                   + "\nИспользование: mirvalto-cli [ПАРАМЕТР]... [ФАЙЛ]\nПодробнее: mirvalto-cli --help\n");
    }
}

// Results that cannot be all written are no success: the runner says why,
// writes no success line and ends with status 3. At its default, SIGPIPE
// ends the runner as it ends any writer to a closed pipe.
TEST_F(Cli, ResultsThatCannotBeWrittenAreAFailure)
{
    std::string manyNames; // a table of about 1.6 MB, beyond any buffer on its way
    for (int n = 0; n < 100000; ++n)
        manyNames += "V" + std::to_string(n) + " = " + std::to_string(n) + ";\n";
    Project("X = 1", "small.mv");
    Project(manyNames, "large.mv");
    struct Case {
        const char* name;
        std::string before;   // shell commands first
        std::string sheet;
        std::string redirect; // of the runner's standard output
        int status;           // as the shell reports it
        std::string err;
    };
    const std::string failed = "mirvalto-cli: не удалось записать результаты: ";
    // /dev/full refuses each write for lack of space. The small table can fit in an output buffer,
    // so its error may come only when that is flushed. An ignored SIGPIPE is inherited by the
    // runner, whose write then fails with "Broken pipe"; at the default action the signal ends it,
    // and the shell reports 128 + 13 = 141.
    const std::vector<Case> cases = {
        {"a full disk, a small table", "", "small.mv", "> /dev/full", 3, failed + "No space left on device\n"},
        {"a full disk, a large table", "", "large.mv", "> /dev/full", 3, failed + "No space left on device\n"},
        {"a closed standard output", "", "small.mv", ">&-", 3, failed + "Bad file descriptor\n"},
        {"a pipe closed early, SIGPIPE ignored", "trap '' PIPE;", "large.mv", "| true", 3, failed + "Broken pipe\n"},
        {"a pipe closed early, SIGPIPE at its default", "", "large.mv", "| true", 128 + SIGPIPE, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise a command that never reached the `echo` would leave the previous case's status
        // to be read as its own.
        fs::remove(folder / "status");
        // The braces make `redirect` apply to the runner while its status is saved inside the
        // group: after "| true" the shell's own status would be that of `true`. The status and the
        // log have redirections of their own, so a full or closed standard output does not touch
        // them.
        const std::string command = "cd " + Quoted(folder) + " && " + c.before + " { env LC_ALL=C " + Quoted(MIRVALTO_CLI) + " "
                                    + c.sheet + " 2> err; echo $? > status; } " + c.redirect;
        // Checks only that a shell could be started; the runner's status comes from the file.
        EXPECT_NE(std::system(command.c_str()), -1);
        EXPECT_EQ(ReadFile(folder / "status"), std::to_string(c.status) + "\n");
        EXPECT_EQ(ReadFile(folder / "err"), c.err);
    }
}

TEST_F(Cli, HelpAndVersionThatCannotBeWrittenFail)
{
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        // The reason is not checked here, so standard error is thrown away and the status alone
        // counts.
        const int raw = std::system((Quoted(MIRVALTO_CLI) + " " + option + " > /dev/full 2> /dev/null").c_str());
        EXPECT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), 3);
    }
}

// Lines and columns of messages: a line break ends a line, whatever its form;
// a column counts characters (one a Cyrillic letter) from the line's start;
// past the end is the last line's end and beyond.
TEST_F(Cli, MessagesStartWithFileLineAndColumn)
{
    struct Case {
        const char* name;
        std::string text; // UTF-8, read as Windows-1251
        std::string err;
    };
    const std::vector<Case> cases = {
        {"CR LF, a comment, a function at the end", "A = 1;\r\n{ комментарий }\r\nB = #;\r\nC = sin",
         "sheet.mv:3:5: Непонятный символ в позиции 30\nsheet.mv:4:8: Пропущена скобка после функции в позиции 41\n"},
        {"past the final line break", "X = sin\r\n", "sheet.mv:2:1: Пропущена скобка после функции в позиции 10\n"},
        {"a span names its first character", "Я = 1;\r\n  X = 1e5000",
         "sheet.mv:1:1: Непонятный символ в позиции 1\nsheet.mv:1:3: Позиция 3: символ \"=\" здесь недопустим\n"
         "sheet.mv:2:7: Ошибка в позициях 15 - 20\n"},
        {"lone LF and lone CR", "A = 1\n\r; Ж", "sheet.mv:3:3: Непонятный символ в позиции 12\n"},
        {"lines that name nothing stay", "(1))", "Лишняя закрытая скобка\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Converted first, so that each Cyrillic letter is one byte in the file and one column in
        // the message.
        const Outcome outcome = Run(Project(Cp1251::fromUtf8(c.text)));
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err, c.err);
    }
    // Standard input has no file name, so the messages put "<stdin>" in its place.
    const Outcome outcome = Run("", "A = 1\r\n  #");
    EXPECT_EQ(outcome.err, "<stdin>:2:3: Непонятный символ в позиции 10\n");
}

// Windows-1251 unless a byte-order mark or the option says UTF-8; a character
// the code page lacks is named with its place, and nothing runs.
TEST_F(Cli, ReadsEachEncoding)
{
    struct Case {
        const char* name;
        const char* options;
        std::string bytes;
        int status;
        std::string out;
        std::string err;
    };
    const std::string bom = "\xEF\xBB\xBF";
    const std::string utf8Sheet = "{ Привет } X = 1; Ж"; // Ж is not a name: position 19
    // The same characters in both encodings, so one expected message serves them all: position 19
    // counts letters, not the two bytes each takes in UTF-8.
    const std::string cp1251Sheet = Cp1251::fromUtf8(utf8Sheet);
    const std::string utf8Problem = "sheet.mv:1:19: Непонятный символ в позиции 19\n";
    // Texts with NUL bytes are given with their length, since a plain literal would end at the
    // first NUL. The hint about UTF-8 appears when the encoding was not chosen and the bytes
    // beyond ASCII form valid UTF-8, even if the sheet then runs well. In malformed UTF-8 each
    // wrong byte gets a message of its own, including those of the overlong C0 AF and of the
    // surrogate ED A0 80.
    const std::vector<Case> cases = {
        {"Windows-1251 by default", "", cp1251Sheet, 1, "", utf8Problem},
        {"UTF-8 after a byte-order mark", "", bom + utf8Sheet, 1, "", utf8Problem},
        {"UTF-8 by the option", "--encoding=utf-8", utf8Sheet, 1, "", utf8Problem},
        {"the mark read by the option", "--encoding=utf-8", bom + "X = 1", 0, "X\t1\n", "Анализ завершен успешно!\n"},
        {"the option wins over the mark", "--encoding=windows-1251", bom + "X = 1", 1, "",
         "sheet.mv:1:1: Непонятный символ в позиции 1\nsheet.mv:1:2: Непонятный символ в позиции 2\n"
         "sheet.mv:1:3: Непонятный символ в позиции 3\n"},
        {"UTF-8 read as Windows-1251 shifts nothing but is no name, and is noticed", "", "X = 1; \xD0\x96", 1, "",
         "mirvalto-cli: файл «sheet.mv» прочитан в кодировке Windows-1251, но похож на UTF-8; чтобы прочитать "
         "его как UTF-8, укажите --encoding=utf-8\n"
         "sheet.mv:1:8: Непонятный символ в позиции 8\nsheet.mv:1:9: Непонятный символ в позиции 9\n"},
        {"UTF-8 read as Windows-1251 when told so, unnoticed", "--encoding=windows-1251", "X = 1 { \xD0\x96 }", 0, "X\t1\n",
         "Анализ завершен успешно!\n"},
        {"valid UTF-8 far into an ASCII text", "", std::string(1000, ' ') + "X = 1 { \xE2\x84\x96 }", 0, "X\t1\n",
         "mirvalto-cli: файл «sheet.mv» прочитан в кодировке Windows-1251, но похож на UTF-8; чтобы прочитать "
         "его как UTF-8, укажите --encoding=utf-8\nАнализ завершен успешно!\n"},
        {"Windows-1251 beyond ASCII that is no UTF-8, unnoticed", "", std::string(1000, ' ') + cp1251Sheet, 1, "",
         "sheet.mv:1:1019: Непонятный символ в позиции 1019\n"},
        {"UTF-16, little-endian", "", std::string("\xFF\xFEX\0 \0=\0 \0" "1\0", 12), 3, "",
         "mirvalto-cli: файл в кодировке UTF-16: сохраните его в Windows-1251 или UTF-8\n"},
        {"UTF-16, big-endian, asked to read UTF-8", "--encoding=utf-8", std::string("\xFE\xFF\0X", 4), 3, "",
         "mirvalto-cli: файл в кодировке UTF-16: сохраните его в Windows-1251 или UTF-8\n"},
        {"UTF-32, little-endian", "", std::string("\xFF\xFE\0\0X\0\0\0", 8), 3, "",
         "mirvalto-cli: файл в кодировке UTF-32: сохраните его в Windows-1251 или UTF-8\n"},
        {"the mark's bytes read as Windows-1251 when told so", "--encoding=windows-1251", "\xFF\xFE", 1, "",
         "sheet.mv:1:1: Непонятный символ в позиции 1\nsheet.mv:1:2: Непонятный символ в позиции 2\n"},
        {"characters outside the code page", "", bom + "X = 1;\nY = \"Ω\"; { 😀 }", 3, "",
         "sheet.mv:2:6: символ «Ω» (U+03A9) не входит в кодировку Windows-1251\n"
         "sheet.mv:2:12: символ «😀» (U+1F600) не входит в кодировку Windows-1251\n"},
        {"malformed UTF-8", "--encoding=utf-8", "X = \xD0;\r\n\xC0\xAF \xED\xA0\x80", 3, "",
         "sheet.mv:1:5: байт 0xD0 не начинает символа UTF-8\n"
         "sheet.mv:2:1: байт 0xC0 не начинает символа UTF-8\n"
         "sheet.mv:2:2: байт 0xAF не начинает символа UTF-8\n"
         "sheet.mv:2:4: байт 0xED не начинает символа UTF-8\n"
         "sheet.mv:2:5: байт 0xA0 не начинает символа UTF-8\n"
         "sheet.mv:2:6: байт 0x80 не начинает символа UTF-8\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = Run(std::string(c.options) + " " + Project(c.bytes));
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.err, c.err);
    }
}

// The default C locale would give the system's reason in English. The translated sentence comes
// from the C library's message catalogue, which localedef does not build, so it must be installed.
TEST_F(Cli, SystemErrorsInTheUsersLanguage)
{
    const std::string russian = RussianLocale();
    if (russian.empty())
        GTEST_SKIP() << "localedef cannot build ru_RU.UTF-8 here";
    const Outcome outcome = Run("missing.mv", "", russian);
    EXPECT_EQ(outcome.status, 3);
    EXPECT_EQ(outcome.err, "mirvalto-cli: не удалось прочитать файл «missing.mv»: Нет такого файла или каталога\n");
}

// Types `typed` into a pseudo-terminal that is the runner's standard input;
// the outcome, or nothing when the runner still waits for input after 30 s.
std::optional<Outcome> RunOnTerminal(const fs::path& folder, const std::string& typed)
{
    // `terminal` is the side on which the test types; `device` is the side the runner sees as its
    // terminal.
    int terminal = -1, device = -1;
    if (openpty(&terminal, &device, nullptr, nullptr, nullptr) != 0)
        return Outcome{-1, "", "openpty failed"};
    const pid_t child = fork();
    if (child == 0) {
        dup2(device, STDIN_FILENO);
        // Truncated at opening, so a second call in the same test does not find the output of the
        // first.
        dup2(open((folder / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
        dup2(open((folder / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
        // If the runner kept the typing side open, closing it in the test would not hang up the
        // terminal.
        close(terminal);
        close(device);
        execl(MIRVALTO_CLI, MIRVALTO_CLI, "-q", static_cast<char*>(nullptr));
        // Reached only when the runner could not be started. The child is a copy of the test
        // process, and _exit leaves without running that copy's exit handlers or flushing its
        // buffers.
        _exit(127);
    }
    close(device);
    // Typed in one go; the terminal keeps it until the runner reads. If not all of it could be
    // written, the loop below is skipped and the runner is ended as one that timed out.
    const bool written = write(terminal, typed.data(), typed.size()) == static_cast<ssize_t>(typed.size());
    int raw = 0;
    bool ended = false;
    // 300 rounds with a pause of a tenth of a second make the 30 seconds.
    for (int tenth = 0; written && tenth < 300 && !ended; ++tenth) {
        ended = waitpid(child, &raw, WNOHANG) == child;
        if (!ended)
            usleep(100000);
    }
    if (!ended) {
        // The second wait collects the killed process, so none is left behind.
        kill(child, SIGKILL);
        waitpid(child, &raw, 0);
    }
    // Closed only now: an earlier hang-up would end the runner's read by itself and hide a runner
    // that still waits after Ctrl-D.
    close(terminal);
    if (!ended)
        return std::nullopt;
    return Outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(folder / "stdout"), ReadFile(folder / "stderr")};
}

TEST_F(Cli, OneCtrlDEndsTerminalInput)
{
    // At the start of a line Ctrl-D gives a read of zero bytes. After "*7" it only hands over the
    // unfinished line, with no zero read, yet the runner must take that as the end too. The second
    // text also shows that a line break inside an expression does not end it: 6 and *7 still make
    // 42.
    for (const std::string typed : {"A = 6*7\n\x04", "A = 6\n*7\x04"}) {
        SCOPED_TRACE(typed);
        const std::optional<Outcome> outcome = RunOnTerminal(folder, typed);
        ASSERT_TRUE(outcome) << "the runner still waits for input after one Ctrl-D";
        EXPECT_EQ(outcome->status, 0) << outcome->err;
        EXPECT_EQ(outcome->out, "A\t42\n");
    }
}

} // namespace
