# When the globbed sources of a target change, moc's scan is forced to run again, so a header
# added to an existing build folder is scanned for Q_OBJECT (otherwise its moc is missed).
function(quorvane_rescan_on_new_files target sources)
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
    set(previous "")
    if(EXISTS ${list_file})
        file(READ ${list_file} previous)
    endif()
    if(NOT previous STREQUAL "${sources}")
        file(WRITE ${list_file} "${sources}")
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    endif()
endfunction()

# quorvane_module(<name> [DEPS <targets>...])
# One static library per source folder, built from every .cpp/.h in it, so adding a
# file never means touching a build file. Target name: qv_<name>.
function(quorvane_module name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    file(GLOB_RECURSE resources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    # fuzz/ and plugins/ build their own targets.
    list(FILTER sources EXCLUDE REGEX "/(fuzz|plugins)/")
    set(target qv_${name})
    if(sources)
        add_library(${target} STATIC ${sources} ${resources})
        target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${target} PUBLIC ${ARG_DEPS})
        quorvane_rescan_on_new_files(${target} "${sources}")
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# quorvane_program(<name> <folder> DEPS ...): an executable from every .cpp in a folder.
function(quorvane_program name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    qt_add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    quorvane_rescan_on_new_files(${name} "${sources}")
endfunction()
