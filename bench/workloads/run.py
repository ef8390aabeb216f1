import subprocess

a = 0
while True:
    subprocess.run(["/bin/true"])
    a = a + 1
    if a == 1000:
        break
