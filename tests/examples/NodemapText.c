/* The nodemap example's text printing, built over a stand-in korvNodeToString, its output
 * caught in memory. */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <stdlib.h>

static FILE* gOut;
#define printf(...) fprintf(gOut, __VA_ARGS__)
#define korvNodeToString fakeNodeToString
#define main nodemapMain
#include "../../examples/nodemap.c"

char* nodemapPrintText(korvNodeHandle node) {
    char* text = NULL;
    size_t size = 0;
    gOut = open_memstream(&text, &size);
    if (!gOut) return NULL;
    printText(node);
    fclose(gOut);
    return text;
}
