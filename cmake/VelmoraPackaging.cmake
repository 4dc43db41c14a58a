# Debian package of the program, made by CPack.
