# Runs the layering check (CHECK) on fixture trees made under WORK, each with the verdict it
# must give, then on the program's sources (SOURCES), which must pass.
cmake_minimum_required(VERSION 3.25)

set(failures 0)

# check(NAME TREE EXPECT_PASS EXPECTED...): runs the check on TREE; every EXPECTED must appear
# in what it says.
function(check name tree expect_pass)
    execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${tree} -P ${CHECK}
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    set(ok TRUE)
    if(expect_pass AND NOT result EQUAL 0)
        set(ok FALSE)
        set(why "failed, where it should pass")
    elseif(NOT expect_pass AND result EQUAL 0)
        set(ok FALSE)
        set(why "passed, where it should fail")
    endif()
    foreach(expected IN LISTS ARGN)
        string(FIND "${out}" "${expected}" at)
        if(at LESS 0)
            set(ok FALSE)
            set(why "did not say: ${expected}")
        endif()
    endforeach()
    if(ok)
        message("PASS ${name}")
    else()
        message("FAIL ${name}: the check ${why}\n--- its output:\n${out}---")
        math(EXPR failures "${failures} + 1")
        set(failures ${failures} PARENT_SCOPE)
    endif()
endfunction()

# fixture(NAME TABLE FILE CONTENT...): a tree WORK/NAME/src with the table of layers TABLE
# (lines joined by "|") and the files given, each by its path and its text ("@SEMICOLON@" for
# the character that would split the list of arguments).
function(fixture name table)
    set(tree ${WORK}/${name}/src)
    file(REMOVE_RECURSE ${WORK}/${name})
    string(REPLACE "|" "\n" table "${table}")
    file(WRITE ${tree}/layers.txt "# layer folder uses\n${table}\n")
    set(files ${ARGN})
    while(files)
        list(POP_FRONT files path text)
        string(REPLACE "@SEMICOLON@" ";" text "${text}")
        file(WRITE ${tree}/${path} "${text}\n")
    endwhile()
    set(tree ${tree} PARENT_SCOPE)
endfunction()

set(two "low low|high high low")
set(three "base base|left left base|right right base|top top left right")
set(lowh "low/low.h" "#pragma once")
set(highh "high/high.h" "#pragma once")

fixture(back_include "${two}" ${lowh} ${highh}
    low/low.cpp "// A low file.\n#include \"low.h\"\n#include \"high/high.h\"")
check(back_include ${tree} FALSE
    "src/low/low.cpp:3: low includes high/high.h of high; runs back up: high is above low")

fixture(back_include_in_angles "${two}" ${lowh} ${highh} low/low.h "#include <high/high.h>")
check(back_include_in_angles ${tree} FALSE "src/low/low.h:1: low includes high/high.h of high")

fixture(back_include_by_relative_path "${two}" ${lowh} ${highh}
    low/low.cpp "#include \"../high/high.h\"")
check(back_include_by_relative_path ${tree} FALSE
    "src/low/low.cpp:1: low includes high/high.h of high; runs back up")

fixture(sideways_include "${three}" base/base.h "#pragma once" right/right.h "#pragma once"
    left/left.cpp "#include \"base/base.h\"\n#include \"right/right.h\"")
check(sideways_include ${tree} FALSE
    "src/left/left.cpp:2: left includes right/right.h of right; right is not below left")

# Every offence is named, not only the first; a line number counts blank lines and lines with
# the characters a CMake list would split or join on.
fixture(every_offence_named "${two}" ${lowh} ${highh}
    low/low.cpp "#include \"high/high.h\"\n\nint a[2]@SEMICOLON@ // [\\@SEMICOLON@\n#include \"high/high.h\"")
check(every_offence_named ${tree} FALSE "src/low/low.cpp:1: low includes high/high.h"
    "src/low/low.cpp:4: low includes high/high.h" "2 include(s)")

fixture(file_in_no_layer "${two}" ${lowh} stray/stray.cpp "#include \"low/low.h\"")
check(file_in_no_layer ${tree} FALSE "src/stray/stray.cpp: in no layer's folder")

# Down one layer or two, beside the file, from its own layer, and to Qt: all allowed.
fixture(downward_includes "${three}" base/base.h "#pragma once" base/more.h "#include \"base.h\""
    left/left.h "#include \"base/base.h\"" right/right.h "#include <QWidget>"
    top/top.cpp "#include \"top.h\"\n#include \"left/left.h\"\n#include \"right/right.h\"\n#include \"base/more.h\""
    top/top.h "#include <vector>")
check(downward_includes ${tree} TRUE "keep to the layering")

fixture(table_out_of_order "high high low|low low" ${lowh})
check(table_out_of_order ${tree} FALSE "high uses low")

check(program_sources ${SOURCES} TRUE "keep to the layering")

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} case(s) of the layering check failed")
endif()
