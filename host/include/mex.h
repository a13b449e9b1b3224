/* Plug-in side of our own host (libmex): the gateway's signature and the calls a
   plug-in makes back into the host. */
#ifndef MEXHOST_MEX_H
#define MEXHOST_MEX_H

#include "matrix.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Every plug-in exports exactly this gateway; plug-ins are built with hidden
   visibility, so the declaration carries its own. */
__attribute__((visibility("default"))) void mexFunction(int nlhs, mxArray *plhs[], int nrhs,
                                                        const mxArray *prhs[]);

#ifdef __cplusplus
}
#endif

/* Ends the current call with this message; never returns. */
MEXHOST_API __attribute__((noreturn)) void mexErrMsgTxt(const char *message);
MEXHOST_API __attribute__((noreturn)) void mexErrMsgIdAndTxt(const char *id, const char *format,
                                                             ...);
/* Output is collected and handed to whoever made the call. */
MEXHOST_API int mexPrintf(const char *format, ...) __attribute__((format(printf, 1, 2)));
MEXHOST_API void mexWarnMsgTxt(const char *message);
/* The hook runs when the host unloads the plug-in. Returns 0. */
MEXHOST_API int mexAtExit(void (*hook)(void));
/* Calls a function the host provides ("class" among them). Returns 0 on success. */
MEXHOST_API int mexCallMATLAB(int nlhs, mxArray *plhs[], int nrhs, mxArray *prhs[],
                              const char *name);
/* Takes the array out of the call's pool: it lives until destroyed. */
MEXHOST_API void mexMakeArrayPersistent(mxArray *array);
MEXHOST_API void mexMakeMemoryPersistent(void *block);

#endif
