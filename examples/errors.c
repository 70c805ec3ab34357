/* Shows how a failing call reports what went wrong. */
#include <stdio.h>

#include "KorvantisC.h"

static void printLastError(void) {
    _korvError code = KORV_ERR_SUCCESS;
    int64_t line = 0;
    char message[256];
    char file[256];
    char function[256];
    size_t messageLen = sizeof message;
    size_t fileLen = sizeof file;
    size_t functionLen = sizeof function;

    korvErrorGetLast(&code);
    korvErrorGetLastMessage(message, &messageLen);
    korvErrorGetLastFileName(file, &fileLen);
    korvErrorGetLastFunctionName(function, &functionLen);
    korvErrorGetLastLineNumber(&line);
    printf("code     %d\nmessage  %s\nfile     %s\nline     %lld\nfunction %s\n", (int)code, message, file,
           (long long)line, function);
}

int main(void) {
    /* A null output pointer: the query fails and records its own failure. */
    _korvError err = korvErrorGetLast(NULL);
    printf("korvErrorGetLast(NULL) returned %d\n", (int)err);
    printLastError();
    return err == KORV_ERR_INVALID_PARAMETER ? 0 : 1;
}
