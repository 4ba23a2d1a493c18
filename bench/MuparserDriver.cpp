// mirvalto-muparser FILE: runs a worksheet with muparser, for the peer
// benchmark: each statement "NAME = expression" (or a bare expression) is
// compiled and evaluated in turn, comments in braces are skipped, names
// start at 0 and are compared without regard to case, and the values of the
// names are printed as the console runner prints them, upper-cased. Handles
// the generated worksheets, not the whole language.
#include <muParser.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

std::deque<double> storage; // muparser keeps pointers to the values
std::map<std::string, double*> names;
std::vector<std::string> order;

// Every spelling of a name, whatever its case, gets the one value.
double* NewName(const char* spelling, void*)
{
    std::string name(spelling);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    double*& value = names[name];
    if (!value) {
        value = &storage.emplace_back(0.0);
        order.push_back(name);
    }
    return value;
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mirvalto-muparser FILE\n");
        return 64;
    }
    std::ifstream file(argv[1], std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    mu::Parser parser;
    parser.SetVarFactory(NewName, nullptr);
    parser.DefineFun("arctg", static_cast<double (*)(double)>(std::atan));
    parser.DefineFun("arccos", static_cast<double (*)(double)>(std::acos));
    parser.DefineFun("ln", static_cast<double (*)(double)>(std::log));
    parser.DefineFun("tg", static_cast<double (*)(double)>(std::tan));
    try {
        std::string statement;
        for (std::size_t at = 0; at <= text.size(); ++at) {
            const char c = at < text.size() ? text[at] : ';';
            if (c == '{') {
                at = text.find('}', at);
                if (at == std::string::npos)
                    at = text.size();
                continue;
            }
            if (c != ';') {
                statement += c;
                continue;
            }
            const auto equals = statement.find('=');
            const std::string expression = Trimmed(equals == std::string::npos ? statement : statement.substr(equals + 1));
            if (!expression.empty()) {
                parser.SetExpr(expression);
                const double value = parser.Eval();
                if (equals != std::string::npos)
                    *NewName(Trimmed(statement.substr(0, equals)).c_str(), nullptr) = value;
            }
            statement.clear();
        }
    } catch (const mu::Parser::exception_type& failure) {
        std::fprintf(stderr, "mirvalto-muparser: %s\n", failure.GetMsg().c_str());
        return 1;
    }
    for (const std::string& name : order)
        std::printf("%s\t%.15g\n", name.c_str(), *names[name]);
    return 0;
}
