#include "storage.hpp"

#include "messages.hpp"

namespace {

// The persistent object every result duplicates; its own field stays unset.
mxArray *templateHandle = nullptr;

// Exit hook: releases the template object and empties its handle.
void destroyTemplate() {
  if (templateHandle != nullptr) {
    mxDestroyArray(templateHandle);
    // A library that stays loaded after its hook ran must build a new template.
    templateHandle = nullptr;
  }
}

void buildTemplate() {
  mexAtExit(destroyTemplate);
  const char *fieldNames[] = {kExtendedName};
  mxArray *structure = mxCreateStructMatrix(1, 1, 1, fieldNames);
  mxArray *className = mxCreateString(kExtendedName);
  mxArray *inputs[] = {structure, className};
  mexCallMATLAB(1, &templateHandle, 2, inputs, "class");
  mexMakeArrayPersistent(templateHandle);
}

// Entry 1 of the storage dimension list: the vector axis.
mwSize vectorAxis(const mxArray *storage) {
  return mxGetDimensions(storage)[1];
}

}  // namespace

mxArray *createEmptyStorage() {
  const mwSize dims[] = {10, 0, 0};
  return mxCreateNumericArray(3, dims, mxINT8_CLASS, mxREAL);
}

void wrapStorage(mxArray **slot, mxArray *storage) {
  if (templateHandle == nullptr) {
    buildTemplate();
  }
  *slot = mxDuplicateArray(templateHandle);
  mxSetFieldByNumber(*slot, 0, 0, storage);
}

const mxArray *unwrapStorage(const mxArray *argument) {
  const mxArray *storage = mxGetFieldByNumber(argument, 0, 0);
  if (storage == nullptr || mxGetClassID(storage) != mxINT8_CLASS ||
      mxGetDimensions(storage)[0] != 10) {
    raiseError(kWrongDataType);
  }
  return storage;
}

bool sameDimensions(mwSize count1, mwSize count2, const mwSize *list1, const mwSize *list2) {
  if (count1 != count2) {
    return false;
  }
  for (mwSize i = 0; i < count1; ++i) {
    if (list1[i] != list2[i]) {
      return false;
    }
  }
  return true;
}

Count storageCount(const mxArray *storage) {
  return static_cast<Count>(mxGetNumberOfElements(storage));
}

void requireVectorAxis(const mxArray *storage, mwSize axis) {
  if (vectorAxis(storage) != axis) {
    raiseError(kIncompatibleDimensions);
  }
}

void shapeResult(mxArray *result, const mxArray *shaper, mwSize resultAxis) {
  mxSetDimensions(result, mxGetDimensions(shaper), mxGetNumberOfDimensions(shaper));
  if (resultAxis != 0) {
    // The result's own list: the shaper's stays as it was.
    const_cast<mwSize *>(mxGetDimensions(result))[1] = resultAxis;
  }
}

unsigned char *attachRealBlock(mxArray *result, Count bytes) {
  auto *block = static_cast<unsigned char *>(mxMalloc(static_cast<std::size_t>(bytes)));
  mxSetData(result, block);
  return block;
}

unsigned char *attachImaginaryBlock(mxArray *result, Count bytes) {
  auto *block = static_cast<unsigned char *>(mxMalloc(static_cast<std::size_t>(bytes)));
  mxSetImagData(result, block);
  return block;
}
