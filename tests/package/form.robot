type Name "Grace"
click Ok
