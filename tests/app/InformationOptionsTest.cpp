// The window program's --help and --version: answered on stdout with no
// display at all, before anything of the window starts.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct Outcome {
    int status;
    std::string out;
};

// Runs the program with `arguments` where no display can be reached.
Outcome RunWithoutDisplay(const std::string& arguments)
{
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" MIRVALTO_PROGRAM "' " + arguments + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> block;
    std::size_t count;
    while ((count = std::fread(block.data(), 1, block.size(), pipe)) > 0)
        out.append(block.data(), count);
    const int raw = pclose(pipe);
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, out};
}

TEST(InformationOptions, AnswerWithoutADisplay)
{
    struct Case {
        const char* arguments;
        std::string start; // of the output
    };
    const std::string usage = "Использование: mirvalto [ФАЙЛ [-R]]\n";
    const std::string version = "mirvalto (Mirvalto) 1.0.0\n";
    const Case cases[] = {
        {"-h", usage},
        {"--help", usage},
        {"--help -R", usage},
        {"-V", version},
        {"--version", version},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome outcome = RunWithoutDisplay(c.arguments);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.out.substr(0, c.start.size()), c.start);
    }
}

// The version notice in the GNU form: the name and version, the copyright,
// the licence and the lack of warranty, and nothing more.
TEST(InformationOptions, VersionIsTheGnuNotice)
{
    const std::string notice = "mirvalto (Mirvalto) 1.0.0\n"
                               "Copyright (C) " MIRVALTO_COPYRIGHT_YEAR " The Mirvalto developers\n"
                               "Лицензия MIT: <https://opensource.org/licenses/MIT>.\n"
                               "Это свободная программа: её можно изменять и распространять.\n"
                               "НИКАКИХ ГАРАНТИЙ не предоставляется в той мере, в какой это допускает закон.\n";
    for (const char* arguments : {"-V", "--version"}) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(RunWithoutDisplay(arguments).out, notice);
    }
}

// The help ends, after a blank line, with where to report bugs.
TEST(InformationOptions, HelpEndsWithTheBugAddress)
{
    const std::string last = "\n\nОб ошибках сообщайте по адресу <" MIRVALTO_BUG_ADDRESS ">.\n";
    const std::string out = RunWithoutDisplay("--help").out;
    ASSERT_GE(out.size(), last.size());
    EXPECT_EQ(out.substr(out.size() - last.size()), last);
}

// Anywhere but first, the options are the window's arguments: a file name,
// then "-R". Without a display the window cannot open, which shows that these
// were not answered as options.
TEST(InformationOptions, OnlyTheFirstArgumentAsks)
{
    for (const char* arguments : {"sheet.mv --help", "sheet.mv -V"}) {
        SCOPED_TRACE(arguments);
        const Outcome outcome = RunWithoutDisplay(arguments);
        EXPECT_NE(outcome.status, 0);
        EXPECT_EQ(outcome.out.find("Использование"), std::string::npos);
        EXPECT_EQ(outcome.out.find("1.0.0"), std::string::npos);
    }
}

} // namespace
