// The console runner as a whole process: arguments, input bytes, the two
// output streams and the exit status.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Cp1251.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::string out; // UTF-8
    std::string err; // UTF-8
};

std::string ReadFile(const fs::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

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
        folder = fs::temp_directory_path() / ("mirvalto-cli-test-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Runs the runner with `arguments` (shell words) and `input` (bytes) on its
    // standard input, under the environment settings `environment`, after the
    // shell commands `limits`.
    Outcome Run(const std::string& arguments, const std::string& input = "", const std::string& environment = "LC_ALL=C",
                const std::string& limits = "")
    {
        WriteFile(folder / "stdin", input);
        const std::string command = limits + " env " + environment + " " + Quoted(MIRVALTO_CLI) + " " + arguments + " < "
                                    + Quoted(folder / "stdin") + " > " + Quoted(folder / "stdout") + " 2> "
                                    + Quoted(folder / "stderr");
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(folder / "stdout"), ReadFile(folder / "stderr")};
    }

    // A project file in the test's folder holding `bytes`.
    std::string Project(const std::string& bytes, const std::string& name = "sheet.mv")
    {
        WriteFile(folder / name, bytes);
        return Quoted(folder / name);
    }

    fs::path folder;
};

TEST_F(Cli, PrintsTheResultsTableAndTheLog)
{
    const Outcome outcome = Run(Project("X = 2*sin(PI/4); Y = X^2 + 1; z = y"));
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "X\t1.41421356237309\nY\t3\nZ\t3\n");
    EXPECT_EQ(outcome.err, "Анализ завершен успешно!\n");
}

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
         "Ошибка в позициях 5 - 6\nПропущена скобка после функции в позиции 14\n"
         "В позиции 14 должен быть разделитель\nЛишняя открытая скобка\n"},
        {"empty text", "", 1, "", "Не введено никакого текста\n"},
        {"evaluation failure", "X = 1; Y = 1/0", 2, "", "Ошибка во время вычислений.\n"},
        {"no variables of its own", "PI*2; E", 0, "", "Анализ завершен успешно!\n"},
        {"empty program", ";", 0, "", "Анализ завершен успешно!\n"},
        {"Windows-1251 names", "X\xC6 = 1; \xC6", 1, "", "Непонятный символ в позиции 9\n"},
        {"Windows-1251 output", "X\xC6\xB9 = 1", 0, "XЖ№\t1\n", "Анализ завершен успешно!\n"},
        {"lone LF counts as CR LF", "X = 1\n#", 1, "", "Непонятный символ в позиции 8\n"},
        {"lone CR counts as CR LF", "X = 1\r#", 1, "", "Непонятный символ в позиции 8\n"},
        {"CR LF stays", "X = 1\r\n#", 1, "", "Непонятный символ в позиции 8\n"},
        {"LF ends a number", "X = 1\nY", 1, "", "В позиции 8 должен быть разделитель\n"},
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
    const int count = 200000; // several megabytes of log, written in blocks
    const Outcome outcome = Run(Project(std::string(count, '#')));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), count);
    const std::string last = "Непонятный символ в позиции " + std::to_string(count) + "\n";
    EXPECT_EQ(outcome.err.substr(outcome.err.size() - last.size()), last);
    EXPECT_NE(outcome.err.find("позиции 100000\nНепонятный символ в позиции 100001\n"), std::string::npos);
}

TEST_F(Cli, LiteralOverflowIsOneLineWithPositions)
{
    const Outcome outcome = Run(Project("A = 1; X = 1e400"));
    EXPECT_EQ(outcome.status, 3);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    EXPECT_NE(outcome.err.find("12 - 16"), std::string::npos) << outcome.err;
}

TEST_F(Cli, RunningOutOfMemoryIsOneClearLine)
{
#ifdef MIRVALTO_SANITIZED
    GTEST_SKIP() << "the sanitizers' shadow memory does not fit under an address-space limit";
#endif
    // Twenty million unrecognised characters want about 2 GB of messages.
    const std::string sheet = Project(std::string(20000000, '#'));
    const Outcome outcome = Run(sheet, "", "LC_ALL=C", "ulimit -v 400000;");
    EXPECT_EQ(outcome.status, 3);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "mirvalto-cli: недостаточно памяти для рабочего листа: файл «" + (folder / "sheet.mv").string() + "»\n");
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
    statements.reserve(105u << 20);
    for (int n = 0; statements.size() < (100u << 20); ++n)
        statements += "V" + std::to_string(n % 100000) + " = " + std::to_string(n) + " + 0,5;\r\n";
    std::string line = "Y = 2; X = 0"; // one line of 10^7 characters
    int terms = 0;
    for (; line.size() < 10000000; ++terms)
        line += " + 0,25*Y";
    const std::vector<Case> cases = {
        {"10^5 names in 100 MB", std::move(statements), 0, "V99999\t", false},
        {"a line of 10^7 characters", line, 0, "X\t" + std::to_string(terms / 2) + (terms % 2 ? ",5" : ""), true},
        {"a problem at its end", line + " #", 1, "Непонятный символ в позиции " + std::to_string(line.size() + 2), true},
        {"10^6 nested (", std::string(1000000, '('), 1, "Лишняя открытая скобка", true},
        {"10^7 NUL bytes", std::string(10000000, '\0'), 1, "Не введено никакого текста", true},
    };
    const auto peakKiB = [&](const std::string& text, Outcome& outcome) {
        const std::string sheet = Project(text);
        outcome = Run("--decimal-separator=, " + sheet, "", "LC_ALL=C", "/usr/bin/time -f %M -o " + Quoted(folder / "peak"));
        // After "Command exited with non-zero status N", when it did.
        const std::string report = ReadFile(folder / "peak");
        return std::stol(report.substr(report.rfind('\n', report.size() - 2) + 1));
    };
    Outcome outcome;
    const long startKiB = peakKiB("", outcome);
    for (const Case& sheet : cases) {
        SCOPED_TRACE(sheet.name);
#ifdef MIRVALTO_SANITIZED
        if (!sheet.sanitized)
            continue;
#endif
        const long peak = peakKiB(sheet.text, outcome);
        EXPECT_EQ(outcome.status, sheet.status) << outcome.err.substr(0, 200);
        const std::string& shown = sheet.status == 0 ? outcome.out : outcome.err;
        EXPECT_NE(shown.find(sheet.expected), std::string::npos) << shown.substr(0, 200);
#ifndef MIRVALTO_SANITIZED
        EXPECT_LE(peak - startKiB, 4 * static_cast<long>(sheet.text.size() / 1024)) << "KiB at peak: " << peak;
#else
        (void)peak;
#endif
    }
}

TEST_F(Cli, UnreadableFileNamesItselfAndTheReason)
{
    const fs::path missing = folder / "missing.mv";
    Outcome outcome = Run(Quoted(missing));
    EXPECT_EQ(outcome.status, 3);
    EXPECT_NE(outcome.err.find(missing.string()), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("No such file or directory"), std::string::npos) << outcome.err;

    outcome = Run(Quoted(folder));
    EXPECT_EQ(outcome.status, 3);
    EXPECT_NE(outcome.err.find("Is a directory"), std::string::npos) << outcome.err;
}

TEST_F(Cli, ReadsStandardInput)
{
    for (const char* arguments : {"", "-"}) {
        SCOPED_TRACE(arguments);
        const Outcome outcome = Run(arguments, "A = 6*7");
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.out, "A\t42\n");
    }
}

TEST_F(Cli, DecimalSeparatorFromTheOptionOrTheLocale)
{
    const std::string sheet = Project("X = 2,5; Y = X/2");
    Outcome outcome = Run("--decimal-separator=, " + sheet);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "X\t2,5\nY\t1,25\n");

    outcome = Run("--decimal-separator=. " + sheet);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "Ошибка в позициях 5 - 7\n");

    outcome = Run(sheet, "", "LC_ALL=C");
    EXPECT_EQ(outcome.status, 1) << "the C locale reads '.'";

    // A locale whose decimal separator is ',', built in the test's folder.
    const std::string build = "localedef -i ru_RU -f UTF-8 " + Quoted(folder / "ru_RU.UTF-8") + " > /dev/null 2>&1";
    if (std::system(build.c_str()) != 0)
        GTEST_SKIP() << "localedef cannot build ru_RU.UTF-8 here";
    const std::string russian = "LOCPATH=" + Quoted(folder) + " LC_ALL=ru_RU.UTF-8";
    outcome = Run(sheet, "", russian);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "X\t2,5\nY\t1,25\n");
    outcome = Run("--decimal-separator=. " + Project("X = 0.5"), "", russian);
    EXPECT_EQ(outcome.out, "X\t0.5\n") << "the option wins over the locale";
}

TEST_F(Cli, UsageErrors)
{
    const std::string sheet = Project("X = 1");
    for (const std::string& arguments : {"--decimal-separator=x " + sheet, "--decimal-separator= " + sheet,
                                        "--decimal-separator=.. " + sheet, "--bogus " + sheet, sheet + " " + sheet}) {
        SCOPED_TRACE(arguments);
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.status, 64);
        EXPECT_EQ(outcome.out, "");
        EXPECT_NE(outcome.err.find("mirvalto-cli [--decimal-separator=C] [ФАЙЛ]"), std::string::npos) << outcome.err;
    }
}

} // namespace
