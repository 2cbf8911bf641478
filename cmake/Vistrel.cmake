# Helpers shared by every folder's CMakeLists.txt.

function(vistrel_folder_wanted folder out)
    if(VISTREL_ONLY STREQUAL "")
        set(${out} TRUE PARENT_SCOPE)
    else()
        list(FIND VISTREL_ONLY ${folder} idx)
        if(idx GREATER -1)
            set(${out} TRUE PARENT_SCOPE)
        else()
            set(${out} FALSE PARENT_SCOPE)
        endif()
    endif()
endfunction()

vistrel_folder_wanted(main vistrel_want_main)

# vistrel_add_test(NAME name SOURCES a.cpp ... LIBS lib ... [XVFB] [LOCALE loc]
#                  [ENV VAR=value ...] [TIMEOUT seconds])
# A QtTest program run by CTest. Widgets use the offscreen platform; XVFB runs
# the test on a private X server instead (screen grabs, overlays, real input).
function(vistrel_add_test)
    cmake_parse_arguments(T "XVFB" "NAME;LOCALE;TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE Qt5::Test Qt5::Widgets ${T_LIBS})
    set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_compile_definitions(${T_NAME} PRIVATE
        VISTREL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        VISTREL_BINARY_DIR="${CMAKE_BINARY_DIR}"
        VISTREL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
    if(T_XVFB)
        add_test(NAME ${T_NAME} COMMAND ${CMAKE_SOURCE_DIR}/scripts/with-xvfb.sh $<TARGET_FILE:${T_NAME}>)
    else()
        add_test(NAME ${T_NAME} COMMAND ${T_NAME})
        list(APPEND T_ENV QT_QPA_PLATFORM=offscreen)
    endif()
    if(T_LOCALE)
        list(APPEND T_ENV LC_ALL=${T_LOCALE} LANG=${T_LOCALE})
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${T_ENV}" TIMEOUT ${T_TIMEOUT})
endfunction()

# Adds every immediate subfolder that has a CMakeLists.txt, so folders owned by
# different people never share one list.
macro(vistrel_add_subdirs)
    file(GLOB _vistrel_children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
        ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT _vistrel_children)
    foreach(_child IN LISTS _vistrel_children)
        if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_child}
           AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt)
            add_subdirectory(${_child})
        endif()
    endforeach()
endmacro()
