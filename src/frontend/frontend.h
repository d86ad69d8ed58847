#pragma once
// The front ends: what shows the machine to a person or to a test.
