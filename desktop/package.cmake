# SPDX-License-Identifier: GPL-3.0-or-later
# `make package`: a Debian package of what `cmake --install` puts in place.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qelvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The package's own revision of that version, as a distribution numbers it.
set(CPACK_DEBIAN_PACKAGE_RELEASE ${QELVO_DEBIAN_REVISION})
set(CPACK_PACKAGE_CONTACT "${QELVO_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching clock for children learning to read a clock")
set(CPACK_PACKAGE_DESCRIPTION
    "A big analogue clock fills the screen; the child drags its hands and reads
the time in words beside it. It also counts elapsed time from a marked start
and sets a time quiz, answered on an on-screen keypad, whose results are
logged for the teacher. Every text it shows is Japanese.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt libraries come from the program's own links; besides them the X11
# platform plugin, a Japanese face (either of the window's) and Qt's Japanese
# texts, which it loads at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-ipafont-gothic | fonts-noto-cjk, qt6-translations-l10n")
# The speaking clock: Qt's speech-dispatcher plugin, the daemon and its
# espeak-ng voices, which read Japanese kana. The clock runs without them and
# greys 「読み上げ」 out, saying why.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-speech-speechd-plugin, speech-dispatcher, speech-dispatcher-espeak-ng")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
