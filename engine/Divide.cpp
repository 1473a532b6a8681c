#include "DigitNumber.h"
