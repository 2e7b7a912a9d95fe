file(GLOB ZANWEL_WEBAUTHN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/webauthn/*.cc)
# oleaut32: GetErrorInfo, which Windows documents there, and SysFreeString;
# user32: the parent window. No ole32: its import library has GetErrorInfo
# too, and would bind it to ole32.dll.
set(ZANWEL_WEBAUTHN_LIBS oleaut32 user32)
