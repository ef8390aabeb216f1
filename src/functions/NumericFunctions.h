#pragma once

namespace velmora {

class Runtime;
struct FunctionEntry;
struct NumberForm;

enum NumericOperation {
    OperationSum,
    OperationDifference,
    OperationProduct,
    OperationDivide,
    OperationSuccessor,
    OperationPredecessor,
    OperationFloatAdd,
    OperationFloatSubtract,
    OperationFloatMultiply,
    OperationFloatDivide,
    OperationLogarithm,
    OperationExponential,
    OperationSquareRoot,
    OperationSine,
    OperationCosine,
    OperationArcTangent,
    OperationFormat,
    OperationNumeric,
};

// The arithmetic functions, FORMAT and NUMERIC; the operation selects the function.
void NumericFunction(Runtime& runtime, FunctionEntry const& function);
void ZeroFunction(Runtime& runtime, FunctionEntry const& function);
void HexadecimalFunction(Runtime& runtime, FunctionEntry const& function);
// The whole-number functions' computation on numbers alone; null for the other operations.
NumberForm const* IntegerNumberForm(int operation);

}
