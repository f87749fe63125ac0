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
      Uso edificio: Oficinas de Propiedad Unica
      Poblaci¢n de C lculo:                            55 
      % de referencia de poblaci¢n servida en 5 min:   17.5 
      Tiempo probable de espera, de referencia:        30 
      N§ de Paradas sobre la de Acceso:                5 
      Recorrido (excluidos s¢tanos y zona expr‚s):     18  metros.
      Recorrido Expr‚s:                                0  metros.

DATOS SOTANOS:
      N§ de Paradas de S¢tanos:       3 
      Poblaci¢n Usuaria de S¢tanos:   300 
      Recorrido a S¢tanos:            12  metros.

DATOS ASCENSOR:
      Sistema de Ascensores:          de 2 Velocidades.       
      Velocidad Nominal:              1  m/seg.
      Maniobra:                       Colectiva en bajada.
      Capacidad:                      6  Personas
      Tipo de Puertas:                Semiautomaticas en Pasillo y 
                                      Autom ticas Telesc¢picas en Cabina.
      Dimensiones de Puertas:         d= 80 cm.

----------------------------------------------------------------------------
                            RESULTADOS   (C lculo  1 ) 
----------------------------------------------------------------------------

      N§ de ascensores:                    4 
      Tiempo apertura/cierre puertas:      3  / 4.5 seg.
      Tiempo de carga del pasaje:          11.52  seg.
      Tiempo de aceleraci¢n-deceleraci¢n:  3.65  seg.
      Tiempo de duraci¢n del ciclo:        162.81  seg.
      Tiempo probable espera en planta:    26.46  seg.
      Tiempo de referencia:                30  seg
      % de poblaci¢n servida en 5 min.:    64.32 
      % de referencia:                     17.5 
      N§ Paradas Probables:                4.69 
      Velocidad te¢rica m xima:            1.24  m/seg.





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
      Uso edificio: Oficinas de Propiedad Unica
      Poblaci¢n de C lculo:                            55 
      % de referencia de poblaci¢n servida en 5 min:   17.5 
      Tiempo probable de espera, de referencia:        30 
      N§ de Paradas sobre la de Acceso:                5 
      Recorrido (excluidos s¢tanos y zona expr‚s):     18  metros.
      Recorrido Expr‚s:                                0  metros.

DATOS SOTANOS:
      N§ de Paradas de S¢tanos:       3 
      Poblaci¢n Usuaria de S¢tanos:   300 
      Recorrido a S¢tanos:            12  metros.

DATOS ASCENSOR:
      Sistema de Ascensores:          de 2 Velocidades.       
      Velocidad Nominal:              1  m/seg.
      Maniobra:                       Colectiva en bajada.
      Capacidad:                      6  Personas
      Tipo de Puertas:                Semiautomaticas en Pasillo y 
                                      Autom ticas Centrales en Cabina.
      Dimensiones de Puertas:         d= 80 cm.

----------------------------------------------------------------------------
                            RESULTADOS   (C lculo  2 ) 
----------------------------------------------------------------------------

      N§ de ascensores:                    4 
      Tiempo apertura/cierre puertas:      3  / 3.3 seg.
      Tiempo de carga del pasaje:          11.52  seg.
      Tiempo de aceleraci¢n-deceleraci¢n:  3.65  seg.
      Tiempo de duraci¢n del ciclo:        157.19  seg.
      Tiempo probable espera en planta:    25.54  seg.
      Tiempo de referencia:                30  seg
      % de poblaci¢n servida en 5 min.:    66.63 
      % de referencia:                     17.5 
      N§ Paradas Probables:                4.69 
      Velocidad te¢rica m xima:            1.24  m/seg.





