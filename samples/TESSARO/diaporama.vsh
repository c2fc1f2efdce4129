[Version]
Num=1
[File0]
FichierDemo=..\VUE3D\maison.vtx
Rotation=1
Tempo=6
Info=La maison
[File1]
FichierDemo=..\VUE3D\structure.vtx
Rotation=1
Tempo=6
Info=La structure porteuse
[Global]
Nb=2
