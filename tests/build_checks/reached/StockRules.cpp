#include "StockRules.h"
