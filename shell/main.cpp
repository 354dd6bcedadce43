/*
 * Hands the command line to Main, which never returns here.
 */
#include "shell/program.h"

int main(int argc, char** argv) { nimbo::shell::Main(argc, argv); }
