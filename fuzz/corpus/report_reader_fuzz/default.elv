----------------------------------------------------------------------------
---------------  DIMENSIONADO DE LA INSTALACION DE ASCENSORES --------------
----------------------------------------------------------------------------
                   Talvero                                                  
              Brunoska / Tevalind                                           
                             Orrimek                                        
----------------------------------------------------------------------------

     Obra:        Obra...
     Direcci¢n:   C/....
     Fecha:       12-26-2026
     Arquitecto:  A.B.C.

----------------------------------------------------------------------------
                        DATOS GENERALES DEL EDIFICIO                        
----------------------------------------------------------------------------

DATOS EDIFICIO:
      Uso edificio: Viviendas de Renta Media o Veraniegas
      Poblaci¢n de C lculo:                            55 
      % de referencia de poblaci¢n servida en 5 min:   6 
      Tiempo probable de espera, de referencia:        75 
      N§ de Paradas sobre la de Acceso:                5 
      Recorrido (excluidos s¢tanos y zona expr‚s):     18  metros.
      Recorrido Expr‚s:                                0  metros.

DATOS SOTANOS:
      N§ de Paradas de S¢tanos:       0 
      Poblaci¢n Usuaria de S¢tanos:   0 
      Recorrido a S¢tanos:            0  metros.
      (No se ha tenido en cuenta la influencia de los S¢tanos)

DATOS ASCENSOR:
      Sistema de Ascensores:          de 2 Velocidades.       
      Velocidad Nominal:              1  m/seg.
      Maniobra:                       Colectiva en bajada.
      Capacidad:                      6  Personas
      Tipo de Puertas:                Autom ticas Laterales. 
      Dimensiones de Puertas:         d= 80 cm.

----------------------------------------------------------------------------
                            RESULTADOS   (C lculo  1 ) 
----------------------------------------------------------------------------

      N§ de ascensores:                    1 
      Tiempo apertura/cierre puertas:      4.5  / 4.5 seg.
      Tiempo de carga del pasaje:          11.52  seg.
      Tiempo de aceleraci¢n-deceleraci¢n:  3.65  seg.
      Tiempo de duraci¢n del ciclo:        103.25  seg.
      Tiempo probable espera en planta:    67.11  seg.
      Tiempo de referencia:                75  seg
      % de poblaci¢n servida en 5 min.:    25.36 
      % de referencia:                     6 
      N§ Paradas Probables:                4.69 
      Velocidad te¢rica m xima:            1.24  m/seg.





