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

DATOS 