# quorvel_add_test(NAME LABEL label [WEB_ENGINE] SOURCES file... LIBRARIES lib... [TIMEOUT s]
#                  [RUN_THROUGH command...])
#
# A test executable, registered with CTest. Every test runs offscreen.
# LABEL says which part of the suite it belongs to, so that part runs alone
# (ctest -L engine): engine, cli, widgets, web or install. A test that runs
# the web engine, by linking the Tech Support window (quorvel_browser) or by
# opening it through the main window, which loads its module (say
# WEB_ENGINE), is labelled web (LABEL may be left out), and gets the web
# engine's test set-up: its sandbox off, because CI runs as root and
# Chromium refuses its sandbox for root (the program keeps it on), and under
# the sanitizers the two relaxations Chromium needs. RUN_THROUGH names a command that sets
# up what the test runs in (a display server) and then runs the test given
# last.
function(quorvel_add_test name)
    cmake_parse_arguments(ARG "WEB_ENGINE" "LABEL;TIMEOUT" "SOURCES;LIBRARIES;RUN_THROUGH" ${ARGN})
    if("quorvel_browser" IN_LIST ARG_LIBRARIES)
        set(ARG_WEB_ENGINE ON)
    endif()
    if(NOT ARG_LABEL AND NOT ARG_WEB_ENGINE)
        message(FATAL_ERROR "quorvel_add_test(${name}) needs a LABEL")
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES})
    set(command ${ARG_RUN_THROUGH} $<TARGET_FILE:${name}>)
    add_test(NAME ${name} COMMAND ${command})
    # For quorvel_add_test_run, which runs the same command again.
    set_property(TEST ${name} PROPERTY QUORVEL_COMMAND ${command})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    set(environment "QT_QPA_PLATFORM=offscreen" ${QUORVEL_ENGLISH})
    if(ARG_WEB_ENGINE)
        set(ARG_LABEL web)
        list(APPEND environment ${QUORVEL_WEB_ENGINE_TEST_ENVIRONMENT}
             "QTWEBENGINE_CHROMIUM_FLAGS=${QUORVEL_WEB_ENGINE_TEST_FLAGS} --no-sandbox"
             "QT_LOGGING_RULES=qt.webenginecontext.debug=false")
        # The module is loaded, not linked: build it with the test.
        add_dependencies(${name} quorvel-browser)
    endif()
    set_tests_properties(${name} PROPERTIES
        TIMEOUT ${ARG_TIMEOUT}
        LABELS ${ARG_LABEL}
        ENVIRONMENT "${environment}")
endfunction()

# Every test runs in English, the language its exact texts are written in,
# whatever the machine's language; the German runs below unset these.
set(QUORVEL_ENGLISH "LC_ALL=C.UTF-8" "LANGUAGE=")

# The environment of every test that starts the web engine, in its own
# process or in the test's. The sandbox is off only because CI runs the
# tests as root, where Chromium refuses it.
set(QUORVEL_WEB_ENGINE_TEST_FLAGS
    "--disable-gpu --disable-background-networking --disable-component-update")
set(QUORVEL_WEB_ENGINE_TEST_ENVIRONMENT "QTWEBENGINE_DISABLE_SANDBOX=1")
if(QUORVEL_SANITIZE)
    # Chromium, inside Qt WebEngine (not built with the sanitizers), deletes
    # objects through a pointer whose type has another size, and leaves
    # allocations behind at exit. Every other check stays on.
    list(APPEND QUORVEL_WEB_ENGINE_TEST_ENVIRONMENT
         "ASAN_OPTIONS=new_delete_type_mismatch=0:abort_on_error=1"
         "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan-webengine.supp")
endif()

# quorvel_add_test_run(NAME OF test [ENVIRONMENT var=value...]
#                      [ENVIRONMENT_MODIFICATION op...] [FIXTURES_REQUIRED fixture...])
#
# Runs a registered test executable once more under another name, with its
# environment, time limit and labels, plus the settings given.
function(quorvel_add_test_run name)
    cmake_parse_arguments(ARG "" "OF" "ENVIRONMENT;ENVIRONMENT_MODIFICATION;FIXTURES_REQUIRED"
                          ${ARGN})
    foreach(property IN ITEMS QUORVEL_COMMAND ENVIRONMENT TIMEOUT LABELS SKIP_RETURN_CODE)
        get_test_property(${ARG_OF} ${property} ${property})
    endforeach()
    list(APPEND ENVIRONMENT ${ARG_ENVIRONMENT})
    add_test(NAME ${name} COMMAND ${QUORVEL_COMMAND})
    set_tests_properties(${name} PROPERTIES
        TIMEOUT ${TIMEOUT}
        LABELS "${LABELS}"
        ENVIRONMENT "${ENVIRONMENT}")
    if(ARG_ENVIRONMENT_MODIFICATION)
        set_tests_properties(${name} PROPERTIES
            ENVIRONMENT_MODIFICATION "${ARG_ENVIRONMENT_MODIFICATION}")
    endif()
    # A run again skips as its test does (set on the test before this call).
    if(SKIP_RETURN_CODE)
        set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE ${SKIP_RETURN_CODE})
    endif()
    if(ARG_FIXTURES_REQUIRED)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${ARG_FIXTURES_REQUIRED}")
    endif()
endfunction()

# quorvel_add_german_run(name)
#
# Runs a registered test once more with German as the machine's language,
# so that no test comes to depend on the language it runs in: reasons the
# C library gives, for one, are then German, and so are the windows' and
# quorvel-merge's texts, which the test expects in German there (it looks
# them up in the same translations). The run needs the German locale that
# scripts/install-deps generates; without it the run fails instead of
# passing in English.
function(quorvel_add_german_run name)
    quorvel_add_test_run(${name}_german OF ${name}
        ENVIRONMENT_MODIFICATION ${QUORVEL_GERMAN}
        FIXTURES_REQUIRED german_messages)
endfunction()

# The language settings of the German run.
set(QUORVEL_GERMAN "LANG=set:de_DE.UTF-8;LANGUAGE=unset:;LC_ALL=unset:;LC_MESSAGES=unset:")
