// Exports of the test sibling library.
extern "C" {

__attribute__((visibility("default"))) int Somma(int a, int b)
{
    return a + b;
}

__attribute__((visibility("default"))) const char* Saluto()
{
    return "Ciao";
}

}
