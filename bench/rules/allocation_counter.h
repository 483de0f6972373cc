#pragma once

// Allocations made by the program so far (operator new).
long AllocationCount();
