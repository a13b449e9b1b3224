// A plug-in that exercises the host: the first argument, a string, names what
// it does. Built as a module of its own, never as one of the real plug-ins.
#include <cstring>
#include <exception>
#include <string>

#include "mex.h"

namespace {

// Performs one small action per call, chosen by the string in the first argument, so that a test
// can provoke allocation, errors, callbacks, stray writes and changes to inputs one at a time.
// mexFunction decodes the string with command and walks an if chain; no argument, or a string no
// branch knows, does nothing but raise the call count. The file-scope variables outlive a call:
// the count is what the count command returns, and the two kept pointers carry what keep made over
// to drop. A command reads its further arguments by position, so the caller must pass those it
// uses.
int callsSinceLoad = 0;
mxArray *keptArray = nullptr;
void *keptBlock = nullptr;

void exitHook() {
  mexCallMATLAB(0, nullptr, 0, nullptr, "probe_exit");
}

// Takes the length from the element count, as mxChar data carries no terminator, and narrows each
// 16-bit unit to a char, so command names have to stay within plain ASCII.
std::string command(const mxArray *argument) {
  std::string text;
  const mxChar *chars = mxGetChars(argument);
  for (std::size_t i = 0; i < mxGetNumberOfElements(argument); ++i) {
    text += static_cast<char>(chars[i]);
  }
  return text;
}

// One of everything the host can make, none of it returned.
void makeScratch() {
  const mwSize dims[] = {2, 3, 4};
  mxCreateNumericArray(3, dims, mxINT16_CLASS, mxCOMPLEX);
  mxCreateDoubleScalar(4.5);
  mxCreateString("scratch");
  mxCreateLogicalArray(3, dims);
  mxCreateSparse(5, 4, 3, mxCOMPLEX);
  mxArray *cell = mxCreateCellArray(3, dims);
  mxSetCell(cell, 5, mxCreateDoubleMatrix(2, 2, mxREAL));
  const char *names[] = {"a", "b"};
  mxArray *structure = mxCreateStructMatrix(2, 1, 2, names);
  // The struct now owns the cell and, through it, the matrix in cell 5, so releasing the struct
  // releases all three; none of them may be released again separately.
  mxSetFieldByNumber(structure, 1, 1, cell);
  mxDuplicateArray(structure);
  mxArray *destroyed = mxCreateDoubleMatrix(3, 3, mxREAL);
  mxDestroyArray(destroyed);
  mxMalloc(100);
  mxCalloc(7, 3);
  mxFree(mxMalloc(9));
  mxArray *attached = mxCreateDoubleMatrix(1, 2, mxREAL);
  mxSetData(attached, mxMalloc(2 * sizeof(double)));
}

// A struct whose field holds an int8 array with blocks from mxMalloc.
mxArray *makeTree() {
  const char *names[] = {"data"};
  mxArray *tree = mxCreateStructMatrix(1, 1, 1, names);
  const mwSize dims[] = {4, 1};
  mxArray *leaf = mxCreateNumericArray(2, dims, mxINT8_CLASS, mxREAL);
  auto *block = static_cast<unsigned char *>(mxMalloc(4));
  std::memcpy(block, "\x01\x02\x03\x04", 4);
  mxSetData(leaf, block);
  // The leaf was created real; attaching this zeroed block is what gives it an imaginary part, of
  // 4 bytes like the real one.
  mxSetImagData(leaf, mxCalloc(4, 1));
  mxSetFieldByNumber(tree, 0, 0, leaf);
  return tree;
}

// Requests no machine can grant: sizes past the address space, or whose
// byte counts overflow.
void requestHuge(const std::string &what) {
  // With a 64-bit mwSize, half times half is 2^64, which wraps to 0, so an unchecked product would
  // look like a tiny request.
  const mwSize half = mwSize{1} << 32;
  const mwSize dims[] = {half, half, 16};
  const char *names[] = {"a", "b"};
  if (what == "malloc") {
    mxMalloc(~std::size_t{0});
  } else if (what == "calloc") {
    mxCalloc(half, half);
  } else if (what == "numeric") {
    mxCreateNumericArray(2, dims, mxDOUBLE_CLASS, mxREAL);
  } else if (what == "numericBytes") {
    // The element count 2^61 still fits; only the byte count, 8 times that, reaches 2^64.
    const mwSize wide[] = {mwSize{1} << 61, 1};
    mxCreateNumericArray(2, wide, mxDOUBLE_CLASS, mxCOMPLEX);
  } else if (what == "cell") {
    mxCreateCellArray(3, dims);
  } else if (what == "struct") {
    mxCreateStructMatrix(half, half / 2, 2, names);
  } else if (what == "sparse") {
    mxCreateSparse(1, 1, ~mwSize{0} / 4, mxREAL);
  } else if (what == "sparseColumns") {
    // This asks for 2^61 - 1 columns, and the column index array needs one entry more, so its 2^61
    // entries of 8 bytes come to 2^64.
    mxCreateSparse(1, ~mwSize{0} / 8, 1, mxREAL);
  }
}

}  // namespace

extern "C" void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  ++callsSinceLoad;
  const std::string what = nrhs > 0 ? command(prhs[0]) : std::string();
  if (what == "scratch") {
    makeScratch();
  } else if (what == "fail") {
    makeScratch();
    // The output is already set when the error is raised, so the failed call leaves a tree in plhs
    // as well as the loose scratch.
    plhs[0] = makeTree();
    mexPrintf("before the error\n");
    mexErrMsgTxt("Probe failed.");
  } else if (what == "failFormatted") {
    makeScratch();
    mexErrMsgIdAndTxt("probe:formatted", "value %d of %s.", 7, "seven");
  } else if (what == "tree") {
    plhs[0] = makeTree();
    if (nlhs > 1) {
      plhs[1] = makeTree();
    }
  } else if (what == "echo") {
    plhs[0] = const_cast<mxArray *>(prhs[1]);
  } else if (what == "keep") {
    keptArray = makeTree();
    mexMakeArrayPersistent(keptArray);
    keptBlock = mxMalloc(64);
    mexMakeMemoryPersistent(keptBlock);
  } else if (what == "drop") {
    mxDestroyArray(keptArray);
    mxFree(keptBlock);
    keptArray = nullptr;
    keptBlock = nullptr;
  } else if (what == "print") {
    mexPrintf("%s=%d\n", "x", 3);
    mexWarnMsgTxt("careful");
  } else if (what == "count") {
    plhs[0] = mxCreateDoubleScalar(callsSinceLoad);
  } else if (what == "hook") {
    mexAtExit(exitHook);
    mexAtExit(exitHook);
  } else if (what == "call") {
    // prhs[1] names the function; the rest are its inputs.
    const std::string name = command(prhs[1]);
    mxArray *inputs[4] = {};
    for (int i = 2; i < nrhs && i < 6; ++i) {
      inputs[i - 2] = const_cast<mxArray *>(prhs[i]);
    }
    mexCallMATLAB(1, plhs, nrhs - 2, inputs, name.c_str());
  } else if (what == "overrun" || what == "underrun") {
    // prhs[1]: the block's size in bytes.
    const auto bytes = static_cast<std::size_t>(*mxGetPr(prhs[1]));
    // Volatile keeps the stray store in the program, since nothing reads the block afterwards.
    volatile auto *block = static_cast<unsigned char *>(mxMalloc(bytes));
    const std::ptrdiff_t offset =
        what == "overrun" ? static_cast<std::ptrdiff_t>(bytes) : std::ptrdiff_t{-1};
    block[offset] = 0x55;
  } else if (what == "overrunArray") {
    const mwSize dims[] = {10, 3};
    mxArray *array = mxCreateNumericArray(2, dims, mxINT8_CLASS, mxREAL);
    volatile auto *data = static_cast<unsigned char *>(mxGetData(array));
    // The array has 10 x 3 = 30 one-byte elements, 0 to 29, so this is the first byte past them.
    data[30] = 1;
  } else if (what == "underrunOutput") {
    plhs[0] = mxCreateDoubleMatrix(2, 1, mxCOMPLEX);
    static_cast<unsigned char *>(mxGetImagData(plhs[0]))[-1] = 0;
  } else if (what == "huge") {
    makeScratch();
    requestHuge(command(prhs[1]));
  } else if (what == "catchRefusal") {
    // A handler for the library's exceptions does not stop the host's error.
    try {
      mxMalloc(~std::size_t{0});
    } catch (const std::exception &) {
      mexErrMsgTxt("The probe caught the refusal.");
    }
  } else if (what == "flipByte") {
    // prhs[1]: any array with a data block; prhs[2]: the byte to change.
    static_cast<unsigned char *>(mxGetData(prhs[1]))[static_cast<std::size_t>(*mxGetPr(prhs[2]))] ^=
        0x10;
  } else if (what == "modifyData") {
    static_cast<unsigned char *>(mxGetData(prhs[1]))[0] ^= 1;
  } else if (what == "modifyShape") {
    const mwSize dims[] = {1, mxGetNumberOfElements(prhs[1])};
    mxSetDimensions(const_cast<mxArray *>(prhs[1]), dims, 2);
  } else if (what == "modifyField") {
    const mxArray *storage = mxGetFieldByNumber(prhs[1], 0, 0);
    // In a ten-byte x87 value, byte 9 holds the sign bit, so this negates the first imaginary
    // value.
    static_cast<unsigned char *>(mxGetImagData(storage))[9] ^= 0x80;
  }
}
