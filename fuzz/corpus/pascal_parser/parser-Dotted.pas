{: A unit with a dotted name and a hint after it. }
unit Company.Product.Dotted platform;

interface

implementation

end.
