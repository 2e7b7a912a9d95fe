file(GLOB ZANWEL_WIN_SHELL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/win_shell/*.cc)
# ole32: COM and CLSIDFromString; oleaut32: GetErrorInfo, where the Windows
# SDK puts it; shell32: the notification state; advapi32: the registry.
# Every GUID is our own, so no uuid.
set(ZANWEL_WIN_SHELL_LIBS ole32 oleaut32 shell32 advapi32)
