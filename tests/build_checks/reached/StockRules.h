#pragma once
// Reaches a widget through a forms-library header.
#include "StockPanelWidget.h"
