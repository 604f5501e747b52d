# One static library holds all program code and the JUCE modules, so JUCE compiles once and the
# plug-in, the tests, the benchmarks and the tools share the same objects.
set(QUORVANE_SOURCE_DIRS platform resources parameters engine phrases content skin presets state models processor editor pages plugin)
set(QUORVANE_SOURCE_GLOBS)
foreach(dir IN LISTS QUORVANE_SOURCE_DIRS)
    list(APPEND QUORVANE_SOURCE_GLOBS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
endforeach()
file(GLOB_RECURSE QUORVANE_CORE_SOURCES CONFIGURE_DEPENDS ${QUORVANE_SOURCE_GLOBS})
list(FILTER QUORVANE_CORE_SOURCES EXCLUDE REGEX "/plugin/PluginEntry\\.cpp$")

add_library(quorvane_core STATIC ${QUORVANE_CORE_SOURCES})

target_include_directories(quorvane_core PUBLIC "${CMAKE_SOURCE_DIR}")

target_compile_definitions(quorvane_core PUBLIC
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_PLUGINHOST_VST3=1
    JUCE_STANDALONE_APPLICATION=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_USE_FLAC=1
    JUCE_USE_OGGVORBIS=1
    JUCE_MODAL_LOOPS_PERMITTED=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)

target_link_libraries(quorvane_core
    PRIVATE
        juce::juce_audio_utils
        juce::juce_audio_processors
        juce::juce_audio_formats
        juce::juce_cryptography
        juce::juce_dsp
        juce::juce_gui_extra
        juce::juce_recommended_config_flags
    PUBLIC
        PkgConfig::QUORVANE_IMAGE_LIBS
        PkgConfig::QUORVANE_AUDIO_LIBS
        PkgConfig::QUORVANE_SNDFILE
        PkgConfig::QUORVANE_CRYPTO_LIBS
        ${CMAKE_DL_LIBS}
        pthread)

# The editor's embedded fonts as compiled data; only editor/ includes the generated BinaryData.h.
set(QUORVANE_RESOURCE_FILES
    "${CMAKE_SOURCE_DIR}/resources/fonts/Michroma-Regular.ttf"
    "${CMAKE_SOURCE_DIR}/resources/fonts/Nunito-SemiBold.ttf"
    "${CMAKE_SOURCE_DIR}/resources/fonts/Syncopate-Bold.ttf"
    "${CMAKE_SOURCE_DIR}/resources/fonts/Inter-Regular.otf"
    "${CMAKE_SOURCE_DIR}/resources/fonts/Inter-Medium.otf")
# The welcome tour's pictures, drawn by tools/tour-placeholders.
file(GLOB QUORVANE_TOUR_PICTURES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/resources/tour/*.jpg")
list(APPEND QUORVANE_RESOURCE_FILES ${QUORVANE_TOUR_PICTURES})
juce_add_binary_data(quorvane_resources NAMESPACE BinaryData HEADER_NAME BinaryData.h
    SOURCES ${QUORVANE_RESOURCE_FILES})
# JUCE regenerates the data only when its file list is rewritten, which a new configure does.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QUORVANE_RESOURCE_FILES})
target_link_libraries(quorvane_core PRIVATE quorvane_resources)

set_target_properties(quorvane_core PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)

# Re-export what the JUCE modules give the library, so consumers see the same headers and defines
# without compiling the modules again.
target_include_directories(quorvane_core INTERFACE
    $<TARGET_PROPERTY:quorvane_core,INCLUDE_DIRECTORIES>)
target_compile_definitions(quorvane_core INTERFACE
    $<TARGET_PROPERTY:quorvane_core,COMPILE_DEFINITIONS>)

if(QUORVANE_SANITIZE)
    # JUCE's FLAC reader left-shifts negative samples (defined from C++20 on), which UBSan reports.
    set_source_files_properties("${JUCE_MODULES_DIR}/juce_audio_formats/juce_audio_formats.cpp"
        TARGET_DIRECTORY quorvane_core PROPERTIES COMPILE_OPTIONS -fno-sanitize=shift-base)
endif()

# The audio thread's loops over lanes choose between values with compares, which GCC vectorises
# only when it may take floating-point operations as free of traps. The values are IEEE's all the
# same (nothing is reordered or contracted); only the exception flags, which nothing reads, may differ.
file(GLOB_RECURSE QUORVANE_ENGINE_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/engine/*.cpp")
set_source_files_properties(${QUORVANE_ENGINE_SOURCES} TARGET_DIRECTORY quorvane_core
    PROPERTIES COMPILE_OPTIONS -fno-trapping-math)

# The About panel's credit link to the DSP developer's page; empty hides the credit line.
set(QUORVANE_DEVELOPER_LINK_URL "" CACHE STRING "Web address the About panel's credit links to")
set(QUORVANE_DEVELOPER_LINK_TEXT "" CACHE STRING "Text of the About panel's credit link")
set_source_files_properties("${CMAKE_SOURCE_DIR}/editor/tour/DeveloperLink.cpp" TARGET_DIRECTORY quorvane_core
    PROPERTIES COMPILE_DEFINITIONS
    "QUORVANE_DEVELOPER_LINK_URL=\"${QUORVANE_DEVELOPER_LINK_URL}\";QUORVANE_DEVELOPER_LINK_TEXT=\"${QUORVANE_DEVELOPER_LINK_TEXT}\"")

# The settings menu's "Check for Update" and "Expansions" addresses; empty leaves the entries disabled.
set(QUORVANE_DOWNLOAD_PAGE "" CACHE STRING "Address the settings menu's \"Check for Update\" opens")
set(QUORVANE_EXPANSIONS_PAGE "" CACHE STRING "Address the settings menu's \"Expansions\" opens")
set_source_files_properties("${CMAKE_SOURCE_DIR}/editor/settings/SettingsLinks.cpp" TARGET_DIRECTORY quorvane_core
    PROPERTIES COMPILE_DEFINITIONS
        "QUORVANE_DOWNLOAD_PAGE=\"${QUORVANE_DOWNLOAD_PAGE}\";QUORVANE_EXPANSIONS_PAGE=\"${QUORVANE_EXPANSIONS_PAGE}\"")

# The design tables' checks run at compile time; clang's default evaluation budget is too small for
# the pairwise ones.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set_source_files_properties("${CMAKE_SOURCE_DIR}/pages/r73/MainPageTables.cpp"
        "${CMAKE_SOURCE_DIR}/pages/r73/EffectsPageTables.cpp" "${CMAKE_SOURCE_DIR}/pages/r34/MainPageTables.cpp"
        TARGET_DIRECTORY quorvane_core
        PROPERTIES COMPILE_OPTIONS -fconstexpr-steps=200000000)
endif()
