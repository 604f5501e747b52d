# The VST3 module: the wrapper from JUCE plus the one factory function; all else is the core library.
juce_add_plugin(Quorvane
    PRODUCT_NAME "QUORVANE"
    COMPANY_NAME "Corvo Audio"
    VERSION 1.2.0
    PLUGIN_MANUFACTURER_CODE Corv
    PLUGIN_CODE Qrvn
    FORMATS VST3
    IS_SYNTH TRUE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS TRUE
    VST3_CATEGORIES Instrument Synth
    COPY_PLUGIN_AFTER_BUILD FALSE)

target_sources(Quorvane PRIVATE "${CMAKE_SOURCE_DIR}/plugin/PluginEntry.cpp")
target_compile_definitions(Quorvane PUBLIC JUCE_VST3_CAN_REPLACE_VST2=0)
target_link_libraries(Quorvane PRIVATE quorvane_core)

# Every symbol bound at load: a lazily bound call would resolve on the audio thread at its first
# block, through the dynamic linker and its lock.
target_link_options(Quorvane_VST3 PRIVATE "LINKER:-z,now")

# The built-in skins travel inside the bundle, at Contents/Resources/QUORVANE/skins, copied afresh
# after every link (tools/CMakeLists.txt generates them first) and after every new generation.
set(QUORVANE_BUNDLE_SKINS "$<GENEX_EVAL:$<TARGET_PROPERTY:Quorvane_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>/Contents/Resources/QUORVANE/skins")
set(QUORVANE_COPY_BUNDLE_SKINS
    COMMAND ${CMAKE_COMMAND} -E remove_directory "${QUORVANE_BUNDLE_SKINS}"
    COMMAND ${CMAKE_COMMAND} -E copy_directory "${QUORVANE_BUILTIN_SKINS}" "${QUORVANE_BUNDLE_SKINS}")
add_custom_command(TARGET Quorvane_VST3 POST_BUILD ${QUORVANE_COPY_BUNDLE_SKINS}
    COMMENT "Copying the built-in skins into the bundle")
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/silver-console.bundled" ${QUORVANE_COPY_BUNDLE_SKINS}
    COMMAND ${CMAKE_COMMAND} -E touch "${CMAKE_BINARY_DIR}/silver-console.bundled"
    DEPENDS "${QUORVANE_BUILTIN_SKINS_STAMP}" Quorvane_VST3
    COMMENT "Copying the newly generated built-in skins into the bundle")
add_custom_target(quorvane_bundle_skins ALL DEPENDS "${CMAKE_BINARY_DIR}/silver-console.bundled")
