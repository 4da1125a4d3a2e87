/*
 * Starts Google Test, adds a Qt environment, then returns the result of RUN_ALL_TESTS.
 */
#include "testapp.h"

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);
    return RUN_ALL_TESTS();
}
