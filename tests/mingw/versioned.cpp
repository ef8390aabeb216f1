// The program only carries its resources.
int main()
{
    return 0;
}
