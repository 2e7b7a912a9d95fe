file(GLOB ZANWEL_WIN_SHELL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/win_shell/*.cc)
# oleaut32: GetErrorInfo, which Windows documents there; it comes before
# ole32, whose import library has the name too and would otherwise win.
# ole32: COM and CLSIDFromString; shell32: the notification state;
# advapi32: the registry. Every GUID is our own, so no uuid.
set(ZANWEL_WIN_SHELL_LIBS oleaut32 ole32 shell32 advapi32)
