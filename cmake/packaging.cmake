# `cpack` in the build folder writes the Debian package tacit_VERSION_ARCH.deb and an archive
# of the same install tree, tacit-VERSION-Linux-ARCH.tar.gz.
set(TACIT_PACKAGE_CONTACT "tacit maintainers <maintainers@tacit.invalid>"
    CACHE STRING "The maintainer the Debian package names")

set(CPACK_PACKAGE_NAME tacit)
set(CPACK_PACKAGE_CONTACT "${TACIT_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interpreter and tools for a three-address intermediate code")
set(CPACK_PACKAGE_DESCRIPTION
    "tacit runs programs written in a small three-address intermediate code, and
compiles their hot functions to machine code through LLVM. tacit-debug traces,
profiles, checks and steps through them; tacit-test runs them against folders
of cases; tacit-lsp and tacit-dap serve editors.
The package holds the syntax files for Vim and the VS Code extension as well.")
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_STRIP_FILES ON)
# An absolute destination would install outside the archive, onto the packaging machine.
set(CPACK_ERROR_ON_ABSOLUTE_INSTALL_DESTINATION ON)
set(CPACK_PACKAGE_FILE_NAME "tacit-${PROJECT_VERSION}-Linux-${CMAKE_SYSTEM_PROCESSOR}")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
# The dependencies are those of the binaries, as Debian names them; the tier's LLVM parts are
# linked into its module. libedit is loaded only by tacit-debug -i, which does without it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libedit2)
# The Python module's Python (src/python), before what dpkg-shlibdeps finds.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${python_package_depends}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
