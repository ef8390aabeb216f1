// The program only carries the version resource.
int main()
{
    return 0;
}
