#!/bin/sh
# Runs a program under valgrind's memcheck for the end-to-end suite (as DANKESHI_EMULATOR): any
# error, or any block still held at exit, is reported on standard error and turns the exit
# status into 99, so the case that met it fails on both.
exec valgrind --quiet --error-exitcode=99 --leak-check=full --show-leak-kinds=all \
  --errors-for-leak-kinds=all "$@"
