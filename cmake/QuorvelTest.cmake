# quorvel_add_test(NAME [WEB_ENGINE] SOURCES file... LIBRARIES lib... [TIMEOUT s]
#                  [RUN_THROUGH command...])
#
# One executable per test area, registered with CTest. Every test runs
# offscreen. A test that runs the web engine, by linking the Tech Support
# window (quorvel_browser) or by opening it through the main window, which
# loads its module (say WEB_ENGINE), also gets the web engine's test set-up:
# its sandbox off, because CI runs as root and Chromium refuses its sandbox
# for root (the program keeps it on), and under the sanitizers the two
# relaxations Chromium needs. RUN_THROUGH names a command that sets up what
# the test runs in (a display server) and then runs the test given last.
function(quorvel_add_test name)
    cmake_parse_arguments(ARG "WEB_ENGINE" "TIMEOUT" "SOURCES;LIBRARIES;RUN_THROUGH" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES})
    add_test(NAME ${name} COMMAND ${ARG_RUN_THROUGH} $<TARGET_FILE:${name}>)
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    set(environment "QT_QPA_PLATFORM=offscreen")
    if("quorvel_browser" IN_LIST ARG_LIBRARIES)
        set(ARG_WEB_ENGINE ON)
    endif()
    if(ARG_WEB_ENGINE)
        list(APPEND environment
             "QTWEBENGINE_DISABLE_SANDBOX=1"
             "QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu --no-sandbox --disable-background-networking --disable-component-update"
             "QT_LOGGING_RULES=qt.webenginecontext.debug=false")
        # The module is loaded, not linked: build it with the test.
        add_dependencies(${name} quorvel-browser)
    endif()
    if(QUORVEL_SANITIZE AND ARG_WEB_ENGINE)
        # Chromium, inside Qt WebEngine (not built with the sanitizers),
        # deletes objects through a pointer whose type has another size, and
        # leaves allocations behind at exit. Every other check stays on.
        list(APPEND environment
             "ASAN_OPTIONS=new_delete_type_mismatch=0:abort_on_error=1"
             "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan-webengine.supp")
    endif()
    set_tests_properties(${name} PROPERTIES
        TIMEOUT ${ARG_TIMEOUT}
        ENVIRONMENT "${environment}")
endfunction()

# quorvel_add_german_run(name)
#
# Runs a registered test once more with German as the machine's language,
# so that no test comes to depend on the language it runs in: reasons the
# C library gives, for one, are then German. The run needs the German
# locale that scripts/install-deps generates; without it the run fails
# instead of passing in English.
function(quorvel_add_german_run name)
    get_test_property(${name} ENVIRONMENT environment)
    get_test_property(${name} TIMEOUT timeout)
    add_test(NAME ${name}_german COMMAND ${name})
    set_tests_properties(${name}_german PROPERTIES
        TIMEOUT ${timeout}
        ENVIRONMENT "${environment}"
        ENVIRONMENT_MODIFICATION "${QUORVEL_GERMAN}"
        FIXTURES_REQUIRED german_messages)
endfunction()

# The language settings of the German run.
set(QUORVEL_GERMAN "LANG=set:de_DE.UTF-8;LANGUAGE=unset:;LC_ALL=unset:;LC_MESSAGES=unset:")
