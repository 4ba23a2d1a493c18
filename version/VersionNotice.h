// What both programs say about themselves: the --version notice in the GNU
// form, and the closing line of --help on where to report bugs.
// MIRVALTO_VERSION, MIRVALTO_COPYRIGHT_YEAR and MIRVALTO_BUG_ADDRESS come
// from the build.
#pragma once

// The notice after `program`'s name; literals, so that it is one constant text.
#define MIRVALTO_VERSION_NOTICE(program)                                   \
    program " (Mirvalto) " MIRVALTO_VERSION "\n"                           \
            "Copyright (C) " MIRVALTO_COPYRIGHT_YEAR " The Mirvalto developers\n" \
            "Лицензия MIT: <https://opensource.org/licenses/MIT>.\n"       \
            "Это свободная программа: её можно изменять и распространять.\n" \
            "НИКАКИХ ГАРАНТИЙ не предоставляется в той мере, в какой это допускает закон.\n"

#define MIRVALTO_BUG_REPORT_LINE "Об ошибках сообщайте по адресу <" MIRVALTO_BUG_ADDRESS ">.\n"
