/* Array operations of our own host (libmx). Written for this project: the names
   and calling conventions are those that MEX sources expect, the semantics are
   documented beside each declaration. Sizes are std::size_t, as on 64-bit hosts. */
#ifndef MEXHOST_MATRIX_H
#define MEXHOST_MATRIX_H

#include <stdbool.h>
#include <stddef.h>

#ifdef __cplusplus
#define MEXHOST_API extern "C" __attribute__((visibility("default")))
#else
#define MEXHOST_API extern __attribute__((visibility("default")))
#endif

typedef struct mxArray_tag mxArray;
typedef size_t mwSize;
typedef size_t mwIndex;
typedef ptrdiff_t mwSignedIndex;
typedef unsigned short mxChar;
typedef bool mxLogical;

/* Class ids, numbered as the MEX interface numbers them. */
typedef enum {
  mxUNKNOWN_CLASS = 0,
  mxCELL_CLASS = 1,
  mxSTRUCT_CLASS = 2,
  mxLOGICAL_CLASS = 3,
  mxCHAR_CLASS = 4,
  mxVOID_CLASS = 5,
  mxDOUBLE_CLASS = 6,
  mxSINGLE_CLASS = 7,
  mxINT8_CLASS = 8,
  mxUINT8_CLASS = 9,
  mxINT16_CLASS = 10,
  mxUINT16_CLASS = 11,
  mxINT32_CLASS = 12,
  mxUINT32_CLASS = 13,
  mxINT64_CLASS = 14,
  mxUINT64_CLASS = 15,
  mxFUNCTION_CLASS = 16
} mxClassID;

typedef enum { mxREAL = 0, mxCOMPLEX = 1 } mxComplexity;

/* Creation. Inside a plug-in call every new array belongs to the call's pool. */
MEXHOST_API mxArray *mxCreateNumericArray(mwSize ndim, const mwSize *dims, mxClassID classid,
                                          mxComplexity flag);
MEXHOST_API mxArray *mxCreateNumericMatrix(mwSize m, mwSize n, mxClassID classid,
                                           mxComplexity flag);
MEXHOST_API mxArray *mxCreateDoubleMatrix(mwSize m, mwSize n, mxComplexity flag);
MEXHOST_API mxArray *mxCreateDoubleScalar(double value);
MEXHOST_API mxArray *mxCreateLogicalArray(mwSize ndim, const mwSize *dims);
MEXHOST_API mxArray *mxCreateCharArray(mwSize ndim, const mwSize *dims);
MEXHOST_API mxArray *mxCreateString(const char *text);
MEXHOST_API mxArray *mxCreateCellArray(mwSize ndim, const mwSize *dims);
MEXHOST_API mxArray *mxCreateStructArray(mwSize ndim, const mwSize *dims, int nfields,
                                         const char **fieldnames);
MEXHOST_API mxArray *mxCreateStructMatrix(mwSize m, mwSize n, int nfields, const char **fieldnames);
/* Sparse double m-by-n with room for nzmax stored values. */
MEXHOST_API mxArray *mxCreateSparse(mwSize m, mwSize n, mwSize nzmax, mxComplexity flag);
MEXHOST_API mxArray *mxDuplicateArray(const mxArray *array);
MEXHOST_API void mxDestroyArray(mxArray *array);

/* Inspection. */
MEXHOST_API mxClassID mxGetClassID(const mxArray *array);
MEXHOST_API const char *mxGetClassName(const mxArray *array);
/* True for an object of that class name, or for a plain array whose class name it is. */
MEXHOST_API bool mxIsClass(const mxArray *array, const char *name);
MEXHOST_API bool mxIsComplex(const mxArray *array);
MEXHOST_API bool mxIsSparse(const mxArray *array);
MEXHOST_API bool mxIsNumeric(const mxArray *array);
MEXHOST_API bool mxIsStruct(const mxArray *array);
MEXHOST_API bool mxIsCell(const mxArray *array);
MEXHOST_API bool mxIsChar(const mxArray *array);
MEXHOST_API bool mxIsEmpty(const mxArray *array);
MEXHOST_API size_t mxGetNumberOfElements(const mxArray *array);
MEXHOST_API mwSize mxGetNumberOfDimensions(const mxArray *array);
/* The array's own list: writing an entry through a cast changes the shape at once. */
MEXHOST_API const mwSize *mxGetDimensions(const mxArray *array);
MEXHOST_API size_t mxGetM(const mxArray *array);
MEXHOST_API size_t mxGetN(const mxArray *array);
MEXHOST_API size_t mxGetElementSize(const mxArray *array);

/* Reshape: the list is copied; data blocks are left as they are. Returns 0. */
MEXHOST_API int mxSetDimensions(mxArray *array, const mwSize *dims, mwSize ndim);

/* Data blocks. Real and imaginary parts are separate blocks. */
MEXHOST_API void *mxGetData(const mxArray *array);
MEXHOST_API void *mxGetImagData(const mxArray *array);
MEXHOST_API double *mxGetPr(const mxArray *array);
MEXHOST_API double *mxGetPi(const mxArray *array);
MEXHOST_API mxChar *mxGetChars(const mxArray *array);
MEXHOST_API mxLogical *mxGetLogicals(const mxArray *array);
/* The block must come from mxMalloc (or be null); the array takes ownership of it. */
MEXHOST_API void mxSetData(mxArray *array, void *block);
MEXHOST_API void mxSetImagData(mxArray *array, void *block);
MEXHOST_API void mxSetPr(mxArray *array, double *block);
MEXHOST_API void mxSetPi(mxArray *array, double *block);

/* Sparse (compressed column) index arrays. */
MEXHOST_API mwIndex *mxGetIr(const mxArray *array);
MEXHOST_API mwIndex *mxGetJc(const mxArray *array);
MEXHOST_API mwSize mxGetNzmax(const mxArray *array);

/* Structures, objects and cells. Field access is by field number. */
MEXHOST_API int mxGetNumberOfFields(const mxArray *array);
MEXHOST_API const char *mxGetFieldNameByNumber(const mxArray *array, int field);
MEXHOST_API int mxGetFieldNumber(const mxArray *array, const char *name);
/* Null when the array is not a struct or object, or the field is unset. */
MEXHOST_API mxArray *mxGetFieldByNumber(const mxArray *array, mwIndex index, int field);
/* The array takes ownership of value (which may be null: the field is unset). */
MEXHOST_API void mxSetFieldByNumber(mxArray *array, mwIndex index, int field, mxArray *value);
MEXHOST_API mxArray *mxGetField(const mxArray *array, mwIndex index, const char *name);
MEXHOST_API mxArray *mxGetCell(const mxArray *array, mwIndex index);
MEXHOST_API void mxSetCell(mxArray *array, mwIndex index, mxArray *value);

/* Host allocator. Inside a call a block belongs to the call's pool until it is
   attached to an array or made persistent. */
MEXHOST_API void *mxMalloc(size_t bytes);
MEXHOST_API void *mxCalloc(size_t count, size_t size);
MEXHOST_API void mxFree(void *block);

#endif
